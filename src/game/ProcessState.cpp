/*
 * Returns the game's process-wide statics to a blank state, so that listeners, hooks and flags
 * from one run do not reach the next. Tables go back to built-in values, events lose their
 * listeners, and hooks and flags are set to null or false. Code that subscribed or installed a
 * hook has to do so again afterwards.
 */
#include "game/ProcessState.h"

#include "framework/ProcessState.h"
#include "game/analytics/ControllerImpressions.h"
#include "game/carrying/Money.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/EconomyReport.h"
#include "game/config/RemoteConfigManager.h"
#include "game/elevators/ElevatorManager.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/management/ManagerController.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/RwManager.h"
#include "game/player/VariableJoystick.h"
#include "game/rooms/Door.h"
#include "game/tutorial/UtilityFTUE.h"
#include "game/ui/SettingsUI.h"

namespace Halcyra {

void ResetProcessState() {
    Zember::Ostrin::ResetProcessState();

    // The economy tables, the journey's timers and count, the no-ads offer and the remote
    // configuration's flags.
    RemoteSet::EconomyReport::ResetAllToBuiltIn();
    RemoteSet::RemoteConfigManager::OnRemoteConfigLoaded.Clear();
    RemoteSet::ConfigurableFloorPriceData::SelectedFloorIndexSource = nullptr;

    // Which booking levels the room values hold: they are reset with the economy above.
    GamePlay::HotelManagement::ManagerOffice::ManagerController::ResetProcessState();

    // Two separate flags whose names differ only in the case of one letter; clearing one leaves
    // the other as it was.
    Monetization::RwManager::isRWWatching = false;
    Monetization::RwManager::isRwWatching = false;
    Monetization::InAppPurchaser::m_StoreController = false;
    // Only the handle is emptied here, no object is destroyed. The next component to awake then
    // finds no instance and takes the place itself instead of removing its own object.
    Analytics::ControllerImpressions::Instance = {};

    GamePlay::Money::OnMoneyCredited.Clear();
    GamePlay::RoomSystem::Door::OnSwingOpen.Clear();
    GamePlay::VariableJoystick::ResetCancel();
    GamePlay::FloorSystem::FloorManager::OnFloorChanged.Clear();
    GamePlay::FloorSystem::FloorManager::AllMoneyCollected.Clear();
    GamePlay::FloorSystem::FloorManager::FinancePanelUpdate = nullptr;
    GamePlay::FloorSystem::FloorManager::LogCollectAllEvent = nullptr;
    GamePlay::FloorSystem::Floor::AppendElevator = nullptr;
    ElevatorSystem::ElevatorManager::ShowStair = nullptr;
    UI::SettingsUI::RestorePurchasesHook = nullptr;
    UI::SettingsUI::PlatformName = nullptr;
    Tutorial::UtilityFTUE::OnFTUECompleted.Clear();
}

}  // namespace Halcyra
