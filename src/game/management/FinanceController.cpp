/*
 * Prices the finance office from the configured cost and reveals it in one of two ways: logged and
 * grown from a smaller scale, or shown at once with no log entry.
 */
#include "game/management/FinanceController.h"

#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/management/OfficeUnlock.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {

int FinanceController::Price() const {
    return RemoteSet::ConfigurableUnlockableData::FinanceRoomCost;
}

void FinanceController::CoolUnlock() {
    Analytics::ParametricAnalyticsManager::LogDepartmentUnlock(kEventId);
    GrowOffice(*this, kUnlockFrom, kUnlockDuration, kUnlockTweenId);
}

void FinanceController::InstantUnlock() {
    ShowOffice(*this);
}

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
