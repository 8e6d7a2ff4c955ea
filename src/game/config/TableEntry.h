#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Halcyra::RemoteSet {

/// Entry `index` of a fixed-length economy table. Callers keep to the documented ranges;
/// an index outside them (a level designer's room 6, a 27th storey) takes the nearest
/// entry instead of reading past the table, with a warning naming `owner`, `what` and
/// `number`.
template <class T>
T TableEntry(std::span<const T> table, int index, std::string_view owner, std::string_view what, int number) {
    const int last = static_cast<int>(table.size()) - 1;
    if (index < 0 || index > last) {
        Engine::Log::Warning(std::string(owner) + ": " + std::string(what) + " " + std::to_string(number) +
                             " is outside the table; using its nearest entry");
        index = index < 0 ? 0 : last;
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace Halcyra::RemoteSet
