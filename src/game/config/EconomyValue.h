#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Halcyra::RemoteSet {

/// A value kept as one of a few codes behind a setter that may refuse a code (the no-ads
/// price point: 1, 2 or 3).
struct EconomyChoice {
    int (*read)() = nullptr;          ///< The current code.
    bool (*write)(int) = nullptr;     ///< Stores a code; false = refused, nothing changed.
    std::string (*show)() = nullptr;  ///< The current value as reports show it.
    std::string_view refusal;         ///< Why a refused code is refused, after the code.
};

/// Where an economy value lives: a process-wide field, or a fixed-length table.
using EconomyTarget = std::variant<int*, float*, bool*, std::span<int>, std::span<float>, EconomyChoice>;

/// A scalar of an economy value (a remote default).
using EconomyScalar = std::variant<int, float, bool>;

/// One line of the economy table (EconomyTable): everything the remote configuration,
/// the reset to built-in values, `--print-economy` and the inspector need to know of one
/// value. The built-in value is the one the target field is initialised with.
struct EconomyValue {
    std::string_view owner;  ///< Class of the field: the report's section, the inspector's object.
    std::string_view name;   ///< Field name in the report and the inspector.
    EconomyTarget target;
    /// Key of the remote configuration; empty = the value has no key.
    std::string_view key = {};
    /// Place in the reading order of the remote keys (1 = first). The first 47 keys are
    /// read in a fixed order that servers rely on; 0 = after them, in table order.
    int read = 0;
    /// Stored when a scalar key is missing from a delivered document; none = the built-in
    /// value. A missing list key leaves its table as it is.
    std::optional<EconomyScalar> remoteDefault = std::nullopt;
    /// Unit of the value or of each entry ("s", "money", "units/s", "items", "factor");
    /// empty for truth values and choices.
    std::string_view unit = {};
};

}  // namespace Halcyra::RemoteSet
