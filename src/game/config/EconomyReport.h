#pragma once

#include <iosfwd>
#include <string_view>

#include "engine/sdk/RemoteConfigServiceSettings.h"

namespace Halcyra::RemoteSet {

/// `halcyra --print-economy`: the effective economy tables after a remote override, so
/// that a designer can check a configuration without playing.
///
/// Starts from the built-in values (it resets the process's tables), loads the source
/// once without any cache, applies it as the game would, and prints every table, the
/// room prices of floors 2 to 7, the station prices, the floor-building prices by level
/// and type, the journey, no-ads and debug values, and every key that was ignored and
/// why (unknown keys, unconvertible values, rejected lists, list pieces beyond a table).
class EconomyReport {
public:
    /// Exit statuses.
    static constexpr int kOk = 0;              ///< Printed; the override applied, or there was no source.
    static constexpr int kSourceFailed = 1;    ///< The source failed; the built-in tables were printed.
    static constexpr int kSettingsFailed = 2;  ///< The game settings could not be read; nothing printed.

    /// Prints the economy under `settings` (its url, else its file; its data folder is
    /// not used) to `out`.
    static int Print(std::ostream& out, const Engine::RemoteConfigServiceSettings& settings);

    /// The command line's form: the source of the game settings ("GameSettings"),
    /// replaced by `remoteConfigArgument` when that is not empty (an address or a file).
    /// Problems with the settings go to `err`.
    static int PrintForCommandLine(std::ostream& out, std::ostream& err,
                                   std::string_view remoteConfigArgument);

    /// Puts every economy table, the journey lengths, the no-ads values and the remote
    /// manager's flags back to their start values.
    static void ResetAllToBuiltIn();
};

}  // namespace Halcyra::RemoteSet
