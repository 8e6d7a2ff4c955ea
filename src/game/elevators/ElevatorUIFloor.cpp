#include "game/elevators/ElevatorUIFloor.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUI.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/persistence/SaveManager.h"

namespace Halcyra::ElevatorSystem {

using GamePlay::FloorSystem::FloorManager;
using Monetization::RwManager;
using Zember::Ostrin::HapticManager;
using Zember::Ostrin::HapticType;
using Zember::Ostrin::PlayerPrefKeys;

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.get()) go->SetActive(shown);
}

// Reaching storey 3 shows its own lower half and the upper half of storey 2; the lobby has no
// storey below, so it shows just its lower half. These calls ask for the animation, while
// ChangeCameraLayer switches stairs instantly.
void ShowStairs(int floorNumber) {
    if (!ElevatorManager::ShowStair) return;
    ElevatorManager::ShowStair(floorNumber, ElevatorManager::StairPart::Lower, true, false);
    if (floorNumber != 0)
        ElevatorManager::ShowStair(floorNumber - 1, ElevatorManager::StairPart::Upper, true, false);
}

}  // namespace

// The press handler is attached here rather than at the first run: the panel closes in the
// start step of its first frame, before the buttons would have started.
void ElevatorUIFloor::Awake() {
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance()) saves->AppendSavable(this);
    SetTweenIds();
    if (Engine::Button* button = moveButton.get())
        button->onClick.AddListener(this, [this] { ButtonPressed(); });
}

// The instance id goes into both tween ids, so completing one button's warning leaves the other
// buttons' tweens alone.
void ElevatorUIFloor::SetTweenIds() {
    lockedWarningID = MakeTweenId("lockedWarning", GetInstanceID());
    sameFloorWarningID = MakeTweenId("sameFloorWarning", GetInstanceID());
}

void ElevatorUIFloor::OnEnable() {
    if (RwManager* ads = RwManager::Instance()) {
        ads->OnRewardedAdResultCallback.Add(
            this,
            [this](RwManager::RwCallback result, const std::string& id) { RewardCallback(result, id); });
        // Remembers the object actually subscribed to, so Unsubscribe does not depend on what
        // Instance() returns later.
        subscribedTo_ = ads;
    }
    RefreshTexts();
}

void ElevatorUIFloor::OnDisable() {
    Unsubscribe();
}

void ElevatorUIFloor::OnDestroy() {
    Unsubscribe();
    if (Engine::Button* button = moveButton.get()) button->onClick.RemoveListenersOf(this);
}

void ElevatorUIFloor::Unsubscribe() {
    if (RwManager* ads = subscribedTo_.get()) ads->OnRewardedAdResultCallback.RemoveAllOf(this);
    // OnDisable and OnDestroy both come through here; once the handle is empty, a second call does
    // nothing.
    subscribedTo_ = {};
}

// A storey whose floor already opened this start (the lobby and storey 1 open before the
// save manager loads, and have no selector key) stays built: a button never goes back.
void ElevatorUIFloor::Load() {
    isFloorUnlocked =
        isFloorUnlocked || PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::FloorIsUnlocked(floorNumber), false);
}

// The lobby is named before the unlock flag is looked at, so its text does not depend on saved
// state. Other storeys give an empty text while locked or while their floor is not yet available.
std::string ElevatorUIFloor::KindText() const {
    if (floorNumber == 0) return "LOBBY";
    if (!isFloorUnlocked) return "";
    // A storey marked built by its saved key shows its kind once its floor has opened.
    const FloorManager* manager = FloorManager::Instance();
    const GamePlay::FloorSystem::Floor* floor = manager ? manager->GetFloor(floorNumber) : nullptr;
    return floor ? GamePlay::FloorSystem::ToString(floor->floorType) : "";
}

void ElevatorUIFloor::RefreshTexts() {
    if (Engine::Text* number = floorNumberTMP.get())
        number->setText(floorNumber == 0 ? "L" : std::to_string(floorNumber));
    if (Engine::Text* kind = floorName.get()) kind->setText(KindText());
    // Refreshing applies the locked look only. An unlocked button keeps the images that SetExisted
    // or SetUnlocked gave it.
    if (!isFloorUnlocked) SetNotExisted();
}

void ElevatorUIFloor::SetNotExisted() {
    if (Engine::Text* kind = floorName.get()) kind->gameObject()->SetActive(false);
    Show(rewardedImage, false);
    Show(lockedImage, true);
    ChangeFloorNumberBackgroundColor(ColorChangeMode::NotExistedFloorColor);
    Show(spinner, false);
}

void ElevatorUIFloor::SetExisted() {
    // Has to come before the text is set, since KindText returns an empty string while this is
    // false.
    isFloorUnlocked = true;
    if (Engine::Text* kind = floorName.get()) {
        kind->gameObject()->SetActive(true);
        kind->setText(KindText());
    }
    // A stop unlocked before its storey registered keeps its reachable look.
    Show(rewardedImage, !isElevatorOpened);
    Show(lockedImage, false);
    Show(spinner, !isElevatorOpened);
    ChangeFloorNumberBackgroundColor(ColorChangeMode::DefaultColor);
}

// Touches neither isFloorUnlocked nor the plate colour, so calling it before SetExisted opens the
// stop but a press still gets the locked warning.
void ElevatorUIFloor::SetUnlocked() {
    isElevatorOpened = true;
    Show(rewardedImage, false);
    Show(lockedImage, false);
    Show(spinner, false);
}

void ElevatorUIFloor::ChangeFloorNumberBackgroundColor(ColorChangeMode mode) {
    Engine::UIImage* plate = floorNumberBackground.get();
    if (!plate) return;
    switch (mode) {
        case ColorChangeMode::DefaultColor:
            plate->color = floorNumberBackgroundDefaultColor;
            break;
        case ColorChangeMode::CurrentFloorColor:
            plate->color = kCurrentFloorColor;
            break;
        case ColorChangeMode::NotExistedFloorColor:
            plate->color = disabledFloorNumberBackgroundColor;
            break;
    }
}

void ElevatorUIFloor::Warn(Engine::Transform* target, int id) {
    // Finishes a punch still running under this id, so repeated presses start from the resting
    // rotation and do not add up to a lasting tilt.
    Engine::Tweens::Complete(id);
    if (target)
        Engine::Tweens::PunchRotation(target, {0, 0, kWarningPunch}, kWarningTime, kWarningVibrato,
                                      kWarningElasticity)
            .SetId(id);
    // Played even when there is no target to shake, so the press is still answered.
    HapticManager::Haptic(HapticType::Warning);
}

void ElevatorUIFloor::Ride() {
    HapticManager::Haptic(HapticType::MediumImpact);
    // GoToFloor hides the panel and starts the fade; the stairs are asked for after it.
    if (ElevatorUI* ui = ElevatorUI::Instance()) ui->GoToFloor(floorNumber);
    ShowStairs(floorNumber);
}

bool ElevatorUIFloor::HasStop() const {
    const ElevatorManager* manager = ElevatorManager::Instance();
    return manager && manager->GetElevator(floorNumber);
}

void ElevatorUIFloor::ButtonPressed() {
    const FloorManager* manager = FloorManager::Instance();
    if (manager && manager->currentFloor == floorNumber) {
        Engine::UIImage* plate = floorNumberBackground.get();
        Warn(plate ? plate->transform() : nullptr, sameFloorWarningID);
    } else if (!isFloorUnlocked || !HasStop()) {
        // The saved key marks a storey whose site is open as built; until its floor opens
        // and its stop registers there is nothing a video could unlock.
        Engine::GameObject* padlock = lockedImage.get();
        Warn(padlock ? padlock->transform() : nullptr, lockedWarningID);
    } else if (isElevatorOpened) {
        Ride();
    } else if (RwManager* ads = RwManager::Instance()) {
        bool exists = false;
        ads->ShowRewarded(EventId(), exists);
    }
}

void ElevatorUIFloor::RewardCallback(RwManager::RwCallback result, const std::string& eventId) {
    // Several enabled buttons can hear the same result, so each one compares the event id with its
    // own. Any result other than Failed counts as success.
    if (eventId != EventId() || result == RwManager::RwCallback::Failed) return;
    // A storey marked built by its saved key before its floor reopened has no stop to open.
    ElevatorManager* manager = ElevatorManager::Instance();
    Elevator* stop = manager ? manager->GetElevator(floorNumber) : nullptr;
    // Checked before the unlock is logged or any state changes, so a missing stop leaves the
    // button as it was.
    if (!stop) {
        Engine::Log::Error("Elevator missing for floor " + std::to_string(floorNumber), this);
        return;
    }
    Analytics::ParametricAnalyticsManager::LogElevatorUnlock(floorNumber, "fromUI");
    // The stop itself is opened first, then the button takes its reachable look, and the ride
    // starts without a second press.
    stop->InstantUnlock();
    SetUnlocked();
    Ride();
}

}  // namespace Halcyra::ElevatorSystem
