#pragma once

namespace Halcyra::Level::Script {

// The script-readable fields, one registration function per area of the game, each in its own
// `<Area>Fields.cpp`. A new system adds its file, its declaration here and its entry in
// kFieldAreas; RegisterGameFields registers them all once.

/// GameEconomy.*, Level.current and every economy value.
void RegisterEconomyFields();
/// Hotel.currentStorey, FloorManager.*, Navigation.*, the building sites and BuildUI.*.
void RegisterFloorFields();
/// StairFader.*
void RegisterStairFields();
/// The porter's carry stack and the money piles.
void RegisterCarryFields();
/// PlayerMovement.*, VariableJoystick.*, Joystick.*
void RegisterPlayerFields();
/// Ads.*
void RegisterAdFields();
/// Journey.*
void RegisterJourneyFields();
/// The paid and the ad-gated zones.
void RegisterUnlockFields();
/// GuestManager.*, WaitingRoomManager.*, LuggageLoader.*, GuestAgent.*
void RegisterGuestFields();
/// Elevator.*, the stops' trigger and panel rows, Elevators.*
void RegisterElevatorFields();
/// RoomStrip.*, RoomManager.*, Room.*
void RegisterRoomFields();
/// Analytics.*, Attribution.*, Events.* (a count per progress event)
void RegisterAnalyticsFields();
/// Store.* (the purchase service stand-in), NoAdsOfferPrompt.lastClickedPlace
void RegisterStoreFields();
/// SourceStation.*, ProcessStation.*, UtilityFloor.stationCount, HelperAgent.*, Staff.*
void RegisterStaffFields();
/// ManagerController.*, HrController.*, the office panels' IsOpen, FinanceControllerUI.total,
/// HotelNameWorld.shown / .stored, HotelInformationController.stars
void RegisterOfficeFields();
/// Sound.* (the switch, the output, the cues played), ToggleSwitcher.isOn
void RegisterSoundFields();

/// Tutorial.* (the first-time tutorial's step, guidance objects shown and flags)
void RegisterTutorialFields();

/// Every area, in registration order (a field registered twice keeps the later reader).
inline constexpr void (*kFieldAreas[])() = {
    &RegisterEconomyFields,  &RegisterFloorFields,    &RegisterStairFields,   &RegisterCarryFields,
    &RegisterPlayerFields,   &RegisterAdFields,       &RegisterJourneyFields, &RegisterUnlockFields,
    &RegisterGuestFields,    &RegisterElevatorFields, &RegisterRoomFields,    &RegisterAnalyticsFields,
    &RegisterStoreFields,    &RegisterStaffFields,    &RegisterOfficeFields,  &RegisterSoundFields,
    &RegisterTutorialFields,
};

}  // namespace Halcyra::Level::Script
