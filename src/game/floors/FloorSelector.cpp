/*
 * Lets the player choose, once, which candidate is built on a storey, and plays the opening. Enter
 * subscribes to the shared build panel and shows the candidates; a press then pays with money at
 * once, or starts a video whose result arrives in RewardCallback. Both ways meet in
 * OpenSelectedFloor, which opens the storey, records and saves the choice, closes the panel and
 * only then starts the cut-scene. The flag selected guards each step against a second purchase. On
 * a later run, Load restores the choice and InstantUnlock opens it again without the cut-scene.
 */
#include "game/floors/FloorSelector.h"

#include <algorithm>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/core/AnimationType.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/BuildUI.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/SelectorTrigger.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/VariableJoystick.h"
#include "game/stairs/Stair.h"

namespace Halcyra::GamePlay::FloorSystem {
namespace {

using Engine::PlayerPrefs;
using Zember::Ostrin::PlayerPrefKeys;
using Key = Zember::Ostrin::PlayerPrefKeys::Key;

// Joystick and character controller are switched together because the cut-scene moves the porter's
// transform by a tween, and neither input nor the controller may pull against it. Each call with
// false needs a later one with true.
void SetPorterControl(Player& porter, bool on) {
    if (PlayerInputController* input = porter.PlayerInputController())
        if (VariableJoystick* joystick = input->VariableJoystick()) joystick->SetJoystickActive(on);
    if (PlayerMovement* movement = porter.PlayerMovement()) movement->SetCharControllerActive(on);
}

void SetSpeed(Player& porter, float value) {
    if (Agents::CharacterAnimationController* animation = porter.AnimationController())
        animation->SetAnimatorFloat(Agents::AnimationType::Speed, value);
}

// Looked up by tag at each use and not kept; null when no object has the tag or the tagged one has
// no camera.
Engine::Camera* MainCamera() {
    Engine::GameObject* go = Engine::World::Current().FindWithTag(Engine::Camera::kMainCameraTag);
    return go ? go->GetComponent<Engine::Camera>() : nullptr;
}

}  // namespace

// ---- IUnlockable

int FloorSelector::Price() const {
    return RemoteSet::ConfigurableUnlockableData::FloorPrice(floorId);
}

// Identifies this selector's video among all results: storey 7 gives "7_OpenSelectedFloor", and
// RewardCallback ignores every other id.
std::string FloorSelector::EventId() const {
    return std::to_string(floorId) + "_OpenSelectedFloor";
}

// Makes the selector available without opening any candidate; restoring an earlier choice is left
// to InstantUnlock.
void FloorSelector::CoolUnlock() {
    gameObject()->SetActive(true);
    isUnlocked = true;
}

void FloorSelector::InstantUnlock() {
    gameObject()->SetActive(true);  // the first activation registers and loads
    // Must follow the activation, because Load also writes isUnlocked and would otherwise
    // overwrite it with the stored value.
    isUnlocked = true;
    if (!selected) return;
    // The saved index refers to the order of floors, so a list that has since become shorter, or
    // lost that entry, is reported here instead of being indexed. The value -1, meaning no
    // candidate, ends here too.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(floors.size()) || !floors[selectedIndex]) {
        Engine::Log::Error("Floor selector " + std::to_string(floorId) + ": saved choice " +
                               std::to_string(selectedIndex) + " is not a candidate",
                           this);
        return;
    }
    floors[static_cast<std::size_t>(selectedIndex)]->OpenFloor();
    if (SelectorTrigger* trigger = selectorTrigger.get()) trigger->gameObject()->SetActive(false);
}

// ---- ISavable

void FloorSelector::Save() {
    // The offers are saved along with the choice, so a storey keeps its three cards between runs
    // instead of drawing new ones from a queue that has moved.
    PlayerPrefs::SetInt(Key::FloorPrompt(floorId, 1), static_cast<int>(prompt1));
    PlayerPrefs::SetInt(Key::FloorPrompt(floorId, 2), static_cast<int>(prompt2));
    PlayerPrefs::SetInt(Key::FloorPrompt(floorId, 3), static_cast<int>(prompt3));
    PlayerPrefKeys::SetBool(Key::FloorIsUnlocked(floorId), isUnlocked);
    PlayerPrefKeys::SetBool(Key::FloorSelected(floorId), selected);
    PlayerPrefs::SetInt(Key::FloorSelectedIndex(floorId), selectedIndex);
}

void FloorSelector::Load() {
    // A stored number outside the enumeration offers nothing rather than an unknown card.
    const auto type = [](int v) { return v >= -1 && v <= 4 ? static_cast<FloorType>(v) : FloorType::NONE; };
    prompt1 = type(PlayerPrefs::GetInt(Key::FloorPrompt(floorId, 1), 0));
    prompt2 = type(PlayerPrefs::GetInt(Key::FloorPrompt(floorId, 2), 0));
    prompt3 = type(PlayerPrefs::GetInt(Key::FloorPrompt(floorId, 3), 0));
    // A storey with nothing stored counts as unlocked, but not as chosen.
    isUnlocked = PlayerPrefKeys::GetBool(Key::FloorIsUnlocked(floorId), true);
    selected = PlayerPrefKeys::GetBool(Key::FloorSelected(floorId), false);
    // Without a completed choice the stored index is ignored, so -1 and an unset selected go
    // together.
    selectedIndex = selected ? PlayerPrefs::GetInt(Key::FloorSelectedIndex(floorId), -1) : -1;
}

// ---- life cycle

void FloorSelector::Awake() {
    // A second pass would register this object with the save manager twice, and its Load would
    // replace newer choices in memory with the stored ones.
    if (registered_) return;
    registered_ = true;
    if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance()) saves->AppendSavable(this);
    Load();
}

void FloorSelector::OnEnable() {
    ListenToAds(true);
}

void FloorSelector::OnDisable() {
    ListenToAds(false);
}

// Drops the old subscription before adding one, so repeated calls with true leave a single
// callback. The manager subscribed to is remembered, so the removal reaches that same object even
// if Instance() has changed in the meantime.
void FloorSelector::ListenToAds(bool listen) {
    if (Monetization::RwManager* ads = adsListened_.get()) {
        ads->OnRewardedAdResultCallback.Remove<&FloorSelector::RewardCallback>(this);
        adsListened_ = {};
    }
    if (!listen) return;
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
        ads->OnRewardedAdResultCallback.Add<&FloorSelector::RewardCallback>(this);
        adsListened_ = ads;
    }
}

// ---- the panel

void FloorSelector::Enter() {
    // A chosen storey never offers its panel again.
    if (!isUnlocked || selected) return;
    BuildUI* panel = BuildUI::Instance();
    if (!panel) {
        Engine::Log::Error("BuildUI missing !", this);
        return;
    }
    // Entering twice without leaving (the panel closed by the joystick in between) must
    // not take one press twice.
    Unsubscribe();
    // The panel and its events are shared by the selectors, so this one listens only from Enter
    // until Exit or a purchase; otherwise it would react to presses meant for another storey.
    panel->OnFloorOpenedByMoney.Add<&FloorSelector::OpenFloorByMoney>(this);
    panel->OnFloorOpenedByRewarded.Add<&FloorSelector::OpenFloorByRewarded>(this);
    subscribed_ = true;
    // The three prompts go in by reference: the panel fills the empty ones, and they stay here for
    // the next visit and for Save.
    panel->SetCurrentFloors(floors, prompt1, prompt2, prompt3);
}

void FloorSelector::Exit() {
    if (!isUnlocked) return;
    // Ends only the panel subscription. The ad callback stays, so a video started before the
    // porter walked away can still deliver its storey.
    Unsubscribe();
    if (BuildUI* panel = BuildUI::Instance()) panel->ClosePanel();
}

void FloorSelector::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (BuildUI* panel = BuildUI::Instance()) {
        panel->OnFloorOpenedByMoney.Remove<&FloorSelector::OpenFloorByMoney>(this);
        panel->OnFloorOpenedByRewarded.Remove<&FloorSelector::OpenFloorByRewarded>(this);
    }
}

// Charges the price carried by the event, which is the one of the pressed card, and not this
// selector's own Price(). The balance is tested at the press, before anything is changed.
void FloorSelector::OpenFloorByMoney(Floor* chosenFloor, int price) {
    if (selected || !chosenFloor) return;
    if (!Zember::Ostrin::Economy::GameEconomy::HasPlayerEnoughMoney(price)) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    Player* porter = Player::Instance();
    // Exactly one branch takes the money: the porter's PlayerMoney if he has one, else the balance
    // directly.
    if (auto* money = porter ? porter->PlayerMoney() : nullptr)
        money->SpendMoney(price);
    else
        Zember::Ostrin::Economy::GameEconomy::AdjustPlayerMoney(-price);
    // OpenSelectedFloor takes its floor from this field, so it has to be set first.
    selectedFloor = chosenFloor;
    Analytics::ParametricAnalyticsManager::LogFloorBuilt(floorId, chosenFloor->floorType,
                                                         UnlockSystem::UnlockType::Currency);
    OpenSelectedFloor();
}

void FloorSelector::OpenFloorByRewarded(Floor* chosenFloor, int /*price*/) {
    if (selected || !chosenFloor) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    // Kept while the video runs, since the result brings back only an event id and not the floor.
    selectedFloor = chosenFloor;
    // Covers an ad manager that did not exist yet when this object was enabled; without the
    // subscription the result would never arrive.
    if (!adsListened_) ListenToAds(true);
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
        bool exists = false;
        ads->ShowRewarded(EventId(), exists);
    }
}

void FloorSelector::RewardCallback(Monetization::RwManager::RwCallback result, const std::string& eventId) {
    if (eventId != EventId()) return;
    // A failed video, a candidate destroyed meanwhile or a storey already chosen clears the
    // pending choice, so a later result cannot open it.
    if (result == Monetization::RwManager::RwCallback::Failed || !selectedFloor || selected) {
        selectedFloor = {};
        return;
    }
    Analytics::ParametricAnalyticsManager::LogFloorBuilt(floorId, selectedFloor->floorType,
                                                         UnlockSystem::UnlockType::Ads);
    OpenSelectedFloor();
}

void FloorSelector::OpenSelectedFloor() {
    Floor* floor = selectedFloor.get();
    if (!floor) return;
    floor->OpenFloor();
    // Read by the panel's SetCurrentFloors: from now on its first offer is the rooms card.
    if (IsUtilityFloor(floor->floorType)) PlayerPrefKeys::SetHasUtilityBuilt(true);
    const auto it =
        std::find_if(floors.begin(), floors.end(), [floor](const auto& h) { return h.get() == floor; });
    // The position among the candidates is what a later run uses to find this floor again: the
    // third one is saved as 2.
    selectedIndex = it == floors.end() ? -1 : static_cast<int>(it - floors.begin());
    if (SelectorTrigger* trigger = selectorTrigger.get()) trigger->gameObject()->SetActive(false);
    selected = true;
    // Has to come before ClosePanel, which stores the queue positions that this call changes.
    if (BuildUI* panel = BuildUI::Instance()) panel->FloorTaken(floor->floorType);
    // Written in the same frame as the payment, so that the store holds both or neither: a
    // run ended during the cut-scene finds the storey built and paid, never paid and lost.
    Save();
    Unsubscribe();
    if (BuildUI* panel = BuildUI::Instance()) panel->ClosePanel();
    // Everything lasting is done by now; the routine only presents the result.
    cutScene_ = StartRoutine(FloorOpenSequence(floor));
}

// Takes a handle by value because the routine is suspended between frames, and the storey may be
// destroyed while it waits; it is resolved again after the walk.
Engine::Routine FloorSelector::FloorOpenSequence(Engine::Handle<Floor> opened) {
    if (Engine::GameObject* cam = floorCam.get()) cam->SetActive(true);
    if (Floor* f = opened.get()) {
        // The storey is already active, so its parts are shrunk before the first wait, or they
        // would show at full size and then jump. Characters vanish on all axes, while the scale
        // objects are flattened in height only and keep their width and depth.
        for (const auto& h : f->characters)
            if (Engine::Transform* t = h.get()) t->setLocalScale({0, 0, 0});
        for (const auto& h : f->scaleObjects)
            if (Engine::Transform* t = h.get()) {
                Engine::Vector3 s = t->localScale();
                s.y = kStartHeight;
                t->setLocalScale(s);
            }
    }
    Engine::Handle<Player> porter = Player::Instance();
    FloorManager* manager = FloorManager::Instance();
    Floor* from = manager ? manager->GetFloor(manager->currentFloor) : nullptr;
    // The walk goes up the stair below the new storey and ends on it: both flights are shown
    // and the new storey is drawn from the start, as the porter's own passage would do.
    if (from)
        if (Engine::GameObject* stairObject = from->stair.get())
            if (auto* stair = stairObject->GetComponent<StairSystem::Stair>()) {
                stair->OpenLowerStair();
                stair->OpenUpperStair();
            }
    // Adds the new storey's layer and leaves the others visible. A layer of 8, for instance, would
    // set bit 8, which is 256.
    if (Engine::Camera* camera = MainCamera())
        camera->settings.cullingMask |= 1u << StoreyLayers::LayerOf(floorId);

    // Without a porter or an open storey under him there is no path to walk, and the sequence goes
    // straight on to the growing.
    if (porter && from) {
        SetPorterControl(*porter, false);
        SetSpeed(*porter, 1.0f);
        const auto& positions = from->DoPathPositions();
        std::vector<Engine::Vector3> points(positions.begin(), positions.end());
        // Shared with the tween's callbacks, which may outlive this routine.
        struct Walk {
            Engine::Vector3 facing = Engine::Vector3::Forward();
            bool done = false;
        };
        const auto walk = std::make_shared<Walk>();
        // Starts from the direction he already faces, so he does not turn until a waypoint gives
        // him a new one.
        if (PlayerMovement* movement = porter->PlayerMovement(); movement && movement->playerModel)
            walk->facing = movement->playerModel->forward();
        Engine::Handle<Floor> fromHandle = from;
        Engine::Tweens::Path(porter->transform(), std::move(points), kPathDuration, Engine::PathType::Linear,
                             kPathResolution)
            .SetEase(Engine::Ease::Linear)
            .SetTarget(porter->transform())
            .OnWaypoint([fromHandle, walk](int i) {
                // Runs from the tween, possibly after the storey is gone, hence the handle. The
                // path uses positions copied earlier, but the facing comes from the point objects
                // themselves, so the index and the entry are both checked.
                const Floor* f = fromHandle.get();
                if (!f || i < 0 || i >= static_cast<int>(f->doPathPoints.size())) return;
                if (const Engine::Transform* point = f->doPathPoints[static_cast<std::size_t>(i)].get())
                    walk->facing = point->forward();
            })
            .OnComplete([walk] { walk->done = true; })
            .OnKill([walk] { walk->done = true; });
        while (!walk->done && porter) {
            SetSpeed(*porter, 1.0f);
            if (PlayerMovement* movement = porter->PlayerMovement())
                if (Engine::Transform* model = movement->playerModel.get()) {
                    // Blends by a share of the remaining turn that grows with the frame time. If
                    // the rate were 10, a frame of 0.02 s would give 0.2, and one of 0.5 s would
                    // give 5, which is cut to 1 so the turn cannot overshoot.
                    const float t = std::min(1.0f, kTurnRate * Engine::Time::deltaTime());
                    Engine::Vector3 forward = Engine::Vector3::Lerp(model->forward(), walk->facing, t);
                    forward.y = 0;
                    // Flattening keeps him upright but can leave almost no direction: blending (0,
                    // 0, 1) and (0, 0, -1) at one half gives zero. He then keeps his heading for
                    // that frame.
                    if (forward.SqrMagnitude() > 1e-6f) model->setForward(forward);
                }
            co_await Engine::NextFrame{};
        }
    }

    // Reached with or without the walk, so control comes back on both paths.
    if (porter) SetPorterControl(*porter, true);
    if (Floor* f = opened.get()) {
        // These tweens are started and not awaited, so the parts grow while the player is already
        // in control. They end at a scale of 1, whatever scale they had before being shrunk.
        for (const auto& h : f->scaleObjects)
            if (Engine::Transform* t = h.get())
                Engine::Tweens::ScaleY(t, 1.0f, kGrowDuration).SetEase(Engine::Ease::OutBounce);
        for (const auto& h : f->characters)
            if (Engine::Transform* t = h.get())
                Engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(Engine::Ease::OutBounce);
    }
    if (Engine::GameObject* cam = floorCam.get()) cam->SetActive(false);
    if (Engine::Camera* camera = MainCamera())
        camera->settings.cullingMask = StoreyLayers::CameraMask(floorId);
    // Ends the walking animation that the loop kept at 1.
    if (porter) SetSpeed(*porter, 0.0f);
}

}  // namespace Halcyra::GamePlay::FloorSystem
