#pragma once

#include <cstdint>

namespace Halcyra::GamePlay::UnlockSystem {

/// How a thing was paid for, as analytics reports it.
enum class UnlockType : std::int32_t {
    Currency = 0,
    Ads = 1,
};

}  // namespace Halcyra::GamePlay::UnlockSystem
