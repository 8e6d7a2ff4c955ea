#pragma once

namespace Halcyra::GamePlay::HotelManagement {

class UpgradeButton;

/// A bought row's bump: its root dips and comes back once.
void BumpRow(UpgradeButton* row, int tweenId);

}  // namespace Halcyra::GamePlay::HotelManagement
