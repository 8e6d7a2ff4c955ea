#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/config/EconomyValue.h"

namespace Halcyra::RemoteSet {

/// The one table of the game's economy values: the remote configuration
/// (RemoteConfigApplier), the reset to built-in values, `--print-economy` (EconomyReport)
/// and the inspector's `OWNER.NAME` fields all walk it, so a new value is its field plus
/// one line in EconomyTable.cpp.
class EconomyTable {
public:
    EconomyTable() = delete;

    /// Every value, grouped by owner, in the order of the report.
    static std::span<const EconomyValue> Values();
    /// The values that have a remote key, in reading order.
    static std::span<const EconomyValue* const> ReadingOrder();
    /// Their keys, in reading order.
    static std::span<const std::string_view> Keys();

    /// What a delivered document that lacks the key of scalar `value` stores: its remote
    /// default, else its built-in value (for a choice, the built-in code).
    static EconomyScalar MissingKeyValue(const EconomyValue& value);

    /// Puts every value back to the one its field held when the program started.
    static void ResetToBuiltIn();

    /// The current value as the report prints it: "1.5", "true", "0, 40, 50, 65, 100".
    static std::string Shown(const EconomyValue& value);

    /// Registers `OWNER.NAME` for every value with Engine::Inspector (idempotent):
    /// scalars as themselves, tables and choices as their report text.
    static void RegisterInspectFields();
};

}  // namespace Halcyra::RemoteSet
