#include "game/management/UpgradeList.h"

namespace Halcyra::GamePlay::HotelManagement {

void UpgradeList::Awake() {
    for (std::size_t i = 0; i < upgradeList.size(); ++i) upgradeList[i].level = static_cast<int>(i);
}

std::optional<UpgradeData> UpgradeList::Next(int level) const {
    if (level < 0 || level >= TopLevel()) return std::nullopt;
    UpgradeData next = upgradeList[static_cast<std::size_t>(level) + 1];
    next.level = level + 1;  // also for a list filled after it was created
    return next;
}

}  // namespace Halcyra::GamePlay::HotelManagement
