#include "framework/core/ITweenIdOwner.h"

#include <cstdint>

namespace Zember::Ostrin {

int ITweenIdOwner::HashText(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);  // modular since C++20
}

int ITweenIdOwner::MakeTweenId(std::string_view text, int instanceId) {
    // Unsigned arithmetic: the sum may pass INT_MAX, which must wrap, not be undefined.
    return static_cast<int>(static_cast<std::uint32_t>(HashText(text)) +
                            static_cast<std::uint32_t>(instanceId));
}

}  // namespace Zember::Ostrin
