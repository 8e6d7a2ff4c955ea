#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/UpgradeData.h"

namespace Halcyra::GamePlay::HotelManagement {

/// One upgrade line: entry 0 is the starting state, entry k is level k, so the list holds
/// one entry more than the line has levels.
class UpgradeList : public Engine::Component {
public:
    std::vector<UpgradeData> upgradeList;

    /// Numbers the entries by their position.
    void Awake() override;

    /// The last level there is.
    int TopLevel() const { return static_cast<int>(upgradeList.size()) - 1; }
    /// The entry after `level`, or none once `level` is the top.
    std::optional<UpgradeData> Next(int level) const;
};

}  // namespace Halcyra::GamePlay::HotelManagement
