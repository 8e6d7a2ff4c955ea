#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Halcyra::RemoteSet {

/// What a list text did to its table.
struct RemoteListOutcome {
    bool applied = false;    ///< The table took the list; false = the table is unchanged.
    int pieceCount = 0;      ///< Pieces in the text (empty pieces included). [>= 1]
    int entriesWritten = 0;  ///< Table entries replaced. [0, table length]
    /// Valid pieces beyond the table's length; they are left out, the rest is applied.
    int extraPieces = 0;
    int failedPiece = -1;    ///< Index of the first piece that does not parse; -1 when none.
    std::string failedText;  ///< That piece as it stood.

    /// One line for reports: "3 of 5 entries", "piece 2 ("x") is not a number", …
    std::string Describe() const;
};

/// The list rule of remote tables. The text is split at every ",", empty pieces kept;
/// every piece must parse completely (grammar: Engine::RemoteConfigNumberText), or the
/// whole list is ignored — the empty text is one failing piece. Otherwise entry i takes
/// piece i; entries past the list keep their values.
///
/// A list longer than its table: the extra pieces must still parse (a bad piece anywhere
/// rejects the list), and are then left out, the first pieces applied. A longer list is
/// most often a newer server talking to an older table, whose leading entries mean the
/// same; the report of the economy names the extra pieces so that a typo is not missed.
class RemoteListRule {
public:
    static RemoteListOutcome IdleStringPricesToIntPrices(std::string_view text, std::span<int> table);
    static RemoteListOutcome IdleStringPricesToFloatPrices(std::string_view text, std::span<float> table);
};

}  // namespace Halcyra::RemoteSet
