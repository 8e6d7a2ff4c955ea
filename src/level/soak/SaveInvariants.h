#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/soak/SaveState.h"

namespace Halcyra::Level::Soak {

/// What must hold of a save however the game ended, at the built-in economy and with every
/// purchase paid in money (a bot that takes no videos). Each fault is one line naming the key.
class SaveInvariants {
public:
    /// Money gone from the balance: the first balance plus everything earned, less the balance.
    static std::int64_t MoneySpent(const SaveState& state);
    /// What the owned zones (paid in part or whole), storeys and office levels cost.
    static std::int64_t PriceOfWhatIsOwned(const SaveState& state);
    /// MoneySpent less PriceOfWhatIsOwned: above 0 a payment lost its purchase, below 0 a purchase
    /// was granted without its payment. A fault stays in the save, so a caller following one folder
    /// watches this figure change rather than reporting it after every run.
    static std::int64_t Unaccounted(const SaveState& state);
    /// The line that reports an unaccounted amount.
    static std::string UnaccountedFault(const SaveState& state);

    /// Faults of one state besides the money: storey counters that disagree, a ledger that charged
    /// twice or closed a purchase that was not granted.
    static std::vector<std::string> Check(const SaveState& state);
    /// Faults of `after` against `before`, an earlier state of the same folder: anything bought,
    /// paid or flagged that went back or away.
    static std::vector<std::string> Compare(const SaveState& before, const SaveState& after);
    /// Whether the next start may wipe `before` on purpose: the tutorial starts again from
    /// scratch until its manager rooms were shown.
    static bool TutorialMayRestart(const SaveState& before);
};

}  // namespace Halcyra::Level::Soak
