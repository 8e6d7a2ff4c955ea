/*
 * Leads a new player through the first tasks as one long routine that shows props and waits for
 * saved flags. Event listeners turn what happens in the scene into those flags, and the routine
 * polls them, so neither side calls the other. Awake settles whether saved progress is finished,
 * kept or wiped before Start launches the routine. While it runs, the sequence borrows the shared
 * room process time, the joystick and the cart's scale, and each has to be given back, by the last
 * step or by OnDestroy.
 */
#include "game/tutorial/FTUEManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/config/ConfigurableProductData.h"
#include "game/core/AnimationType.h"
#include "game/core/FloorType.h"
#include "game/core/IPorterJoystick.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/stairs/Stair.h"
#include "game/unlocks/Unlockable.h"

namespace Halcyra::Tutorial {

namespace {

using Prefs = Zember::Ostrin::PlayerPrefKeys;
using Product = RemoteSet::ConfigurableProductData;

// An empty handle is passed over, so a prop missing from the scene does not stop the sequence.
void Show(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

template <bool (*Flag)()>
Engine::WaitUntil UntilFlag() {
    // The flag getter is a template argument, so the lambda captures nothing. A flag that is
    // already saved lets the wait pass, which is how a resumed run gets through the steps it has
    // finished.
    return Engine::WaitUntil([] { return Flag(); });
}

void SetJoystick(bool active) {
    if (auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::IPorterJoystick>(true))
        joystick->SetJoystickActive(active);
}

GamePlay::Agents::CharacterAnimationController* PorterAnimation() {
    GamePlay::Player* player = GamePlay::Player::Instance();
    return player ? player->AnimationController() : nullptr;
}

}  // namespace

// A key added here must hold an integer, because RestartFromScratch copies the values with GetInt
// and SetInt.
const std::vector<const char*>& FTUEManager::KeysKeptOnRestart() {
    static const std::vector<const char*> keys{
        Prefs::Key::IsAdsEnable,         Prefs::Key::IsRestoreSuccess, Prefs::Key::IsNoAdsPromptShown,
        Prefs::Key::NoAdsLastShownLevel, Prefs::Key::IsHapticEnable,   Prefs::Key::IsSoundEnable,
        Prefs::Key::IsVisibilityActive,  Prefs::Key::IsDebugAdsEnable,
    };
    return keys;
}

void FTUEManager::GenerateTweenIds() {
    // The id tags the cart's tween, so it has to be set before the pulse is started or killed.
    instanceID = GetInstanceID();
}

void FTUEManager::Awake() {
    GenerateTweenIds();
    // Stands before the completion test so that the obstacle is also cleared for a player who has
    // finished the tutorial.
    if (Prefs::IsElevatorCamShowed()) Show(secondFloorObstacle, false);
    if (Prefs::IsFTUECompleted()) {
        // Start tests this, so the sequence stays off even if the object is activated again.
        stopped_ = true;
        gameObject()->SetActive(false);
        return;
    }
    // The manager step is the save point. Progress left before it is wiped and the tutorial begins
    // anew; progress left after it is resumed from the flags.
    if (!Prefs::IsManagersShowed()) RestartFromScratch();
}

void FTUEManager::RestartFromScratch() {
    // Every kept key holds an integer (truth values and a level number).
    std::vector<std::pair<const char*, std::int32_t>> kept;
    // Must be read before DeleteAll. A key that was never set is skipped, so it stays absent and
    // is not written back as a number.
    for (const char* key : KeysKeptOnRestart())
        if (Engine::PlayerPrefs::HasKey(key)) kept.emplace_back(key, Engine::PlayerPrefs::GetInt(key));
    Engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept) Engine::PlayerPrefs::SetInt(key, value);
}

void FTUEManager::Start() {
    if (stopped_ || Prefs::IsFTUEFirstSequenceCompleted()) return;
    // The listeners go in before the routine starts, so no event falls between the first wait and
    // its flag.
    FirstSequenceListenActions();
    StartRoutine(FTUEFirstSequence());
}

void FTUEManager::FirstSequenceListenActions() {
    // Guards against a second subscription, which would run each callback twice.
    if (listening_) return;
    listening_ = true;
    if (auto* loader = firstLuggageLoader.get())
        loader->OnLuggageCollected.Add(this, [this] {
            Prefs::SetIsLuggageFirstTimeCollected(true);
            Show(collectSuitcasesArrow, false);
            KillLuggageAnimation();
            // The same event serves two steps: a pick-up before the second floor is reached sets
            // only the first flag, and one after it sets this flag too.
            if (Prefs::IsAchievedSecondFloor()) Prefs::SetIsLuggageSecondTimeCollected(true);
        });
    if (auto* trigger = firstFloorTrigger.get())
        trigger->OnFloorChanged.Add(this, [] {
            // Counts only as a return: the trigger has no effect here until the second floor has
            // been reached.
            if (Prefs::IsAchievedSecondFloor()) Prefs::SetCanManagersShow(true);
        });
    if (auto* trigger = secondFloorTrigger.get())
        trigger->OnFloorChanged.Add(this, [] { Prefs::SetIsAchievedSecondFloor(true); });
    // Unlocking one of these zones is enough to set the flag.
    for (const auto& zone : secondFloorUnlockables)
        if (auto* unlockable = zone.get())
            unlockable->OnUnlock.Add(this, [this] {
                Prefs::SetIsFirstRoomUnlocked(true);
                Show(UnlockRoomArrow, false);
                Show(goDownArrow, true);
            });
    if (!luggageDropZones.empty())
        if (auto* zone = luggageDropZones.front().get())
            zone->OnLuggageDropped.Add(this, [] { Prefs::SetIsGuestAccompanied(true); });
}

void FTUEManager::StopListening() {
    // The last step and OnDestroy both call this; after a finished sequence the second call has
    // nothing to remove.
    if (!listening_) return;
    listening_ = false;
    if (auto* loader = firstLuggageLoader.get()) loader->OnLuggageCollected.Remove(this);
    if (auto* trigger = firstFloorTrigger.get()) trigger->OnFloorChanged.Remove(this);
    if (auto* trigger = secondFloorTrigger.get()) trigger->OnFloorChanged.Remove(this);
    for (const auto& zone : secondFloorUnlockables)
        if (auto* unlockable = zone.get()) unlockable->OnUnlock.Remove(this);
    if (!luggageDropZones.empty())
        if (auto* zone = luggageDropZones.front().get()) zone->OnLuggageDropped.Remove(this);
}

void FTUEManager::OnDestroy() {
    StopListening();
    KillLuggageAnimation();
    // The short stay is the sequence's own: a scene left mid-sequence must not hand it on as the
    // configured one, which the next sequence would remember and keep.
    if (shortStay_) Product::RoomProcessTime = rememberedRoomProcessTime_;
}

Engine::Routine FTUEManager::FTUEFirstSequence() {
    // A resumed run starts here as well and replays the shows and hides of each step, so the scene
    // ends up matching the progress; only the waits and camera shots already done are passed.
    // step_ holds the number of the step under way and returns to 0 at the end.
    step_ = 1;
    Show(allGrayShaders, true);
    Show(buildFloorObject, true);
    Show(managerRoomsArrow, false);
    Show(firstFloorText, false);
    Show(secondFloorText, false);
    ChangeActiveFirstFloorRooms(false);
    Show(firstFloorUnlockableObject, false);
    // Has to be read before the next line overwrites it, as the last step and OnDestroy restore
    // this value.
    rememberedRoomProcessTime_ = Product::RoomProcessTime;
    Product::RoomProcessTime = kTutorialRoomProcessTime;
    shortStay_ = true;
    Show(firstFloorFrontStairGrayShader, true);
    Show(collectSuitcasesArrow, true);
    DoLuggageChartAnimation();
    co_await UntilFlag<&Prefs::IsLuggageFirstTimeCollected>();

    step_ = 2;
    Show(buildFloorGrayShader, false);
    // On a run resumed after the manager step the flag is already saved, and the shot is not shown
    // again.
    if (!Prefs::IsFloorBuildShowed()) {
        co_await Engine::WaitForSeconds{kBuildCamDelay};
        Show(buildFloorCam, true);
        SetJoystick(false);
        co_await Engine::WaitForSeconds{kCameraShowSeconds};
        Show(buildFloorCam, false);
        SetJoystick(true);
        Prefs::SetIsFloorBuildShowed(true);
    }

    step_ = 3;
    // Read before the wait, because afterwards the flag is true either way. It tells a storey
    // built just now, which gets the opening walk, from one built in an earlier session.
    const bool builtBefore = Prefs::IsFirstFloorBuilded();
    co_await UntilFlag<&Prefs::IsFirstFloorBuilded>();

    step_ = 4;
    Show(buildFloorObject, false);
    // Awaited, so the arrows of this step appear only after the walk has ended and the player can
    // steer again.
    if (!builtBefore) co_await FloorOpenSequence();
    Show(roomUIArrow, true);
    Show(firstFloorText, true);
    Show(dropSuitcaseLeftRoomArrow, true);
    Show(firstFloorFrontStairGrayShader, false);
    co_await UntilFlag<&Prefs::IsAchievedSecondFloor>();

    step_ = 5;
    Show(firstFloorGrayShader, false);
    co_await UntilFlag<&Prefs::IsGuestAccompanied>();

    step_ = 6;
    Show(firstFloorUnlockableObject, true);
    Show(dropSuitcaseLeftRoomArrow, false);
    Show(UnlockRoomArrow, true);
    Show(collectSuitcasesArrow, true);
    Show(secondFloorText, true);
    // The cart pulses a second time, since the first pick-up ended the earlier pulse.
    DoLuggageChartAnimation();
    co_await UntilFlag<&Prefs::IsFirstRoomUnlocked>();

    step_ = 7;
    Show(secondFloorObstacle, false);
    ChangeActiveFirstFloorRooms(true);
    Show(UnlockRoomArrow, false);
    co_await Engine::WaitUntil([] {
        auto* floors = GamePlay::FloorSystem::FloorManager::Instance();
        // The flag stays true once set, so the current floor is tested too; otherwise the manager
        // shot could begin while the porter is upstairs.
        return Prefs::CanManagersShow() && floors && floors->currentFloor == 0;
    });

    step_ = 8;
    Show(managerRoomsArrow, true);
    if (!Prefs::IsManagersShowed()) {
        Show(managerCam, true);
        SetJoystick(false);
        co_await Engine::WaitForSeconds{kCameraShowSeconds};
    }
    Show(secondFloorGrayShader, false);
    Show(managerCam, false);
    // Outside the condition, so a resumed run that skipped the shot also ends this step with the
    // joystick on.
    SetJoystick(true);
    // From here on Awake no longer wipes the saved progress.
    Prefs::SetIsManagersShowed(true);
    co_await UntilFlag<&Prefs::IsLuggageSecondTimeCollected>();

    step_ = 9;
    Show(goDownArrow, false);
    if (!Prefs::IsElevatorCamShowed()) {
        Show(elevatorCam, true);
        // Saved before the shot is over, unlike the other two: leaving during it still counts as
        // shown, and the next Awake then hides the second floor obstacle.
        Prefs::SetIsElevatorCamShowed(true);
        Show(useElevatorsToShortcutsArrow, true);
        SetJoystick(false);
        co_await Engine::WaitForSeconds{kCameraShowSeconds};
        Show(elevatorCam, false);
        SetJoystick(true);
        co_await Engine::WaitForSeconds{kAfterElevatorCamSeconds};
    }

    step_ = 10;
    Show(secondFloorGrayShader, false);
    Product::RoomProcessTime = rememberedRoomProcessTime_;
    // Cleared together with the restored time, so OnDestroy does not write the remembered value
    // over a later one.
    shortStay_ = false;
    Show(useElevatorsToShortcutsArrow, false);
    Show(collectSuitcasesArrow, false);
    KillLuggageAnimation();
    Prefs::SetIsFTUEFirstSequenceCompleted(true);
    Zember::Ostrin::Analytics::AnalyticsManager::LogFTUEFirstSequenceCompleted();
    StopListening();
    step_ = 0;
}

// The argument reads in reverse: true takes control away, false gives it back. The character
// controller goes off with the joystick because the walk sets the porter's position directly.
void FTUEManager::TakePlayerControl(bool setReady) {
    SetJoystick(!setReady);
    if (GamePlay::Player* player = GamePlay::Player::Instance())
        if (GamePlay::PlayerMovement* movement = player->PlayerMovement())
            movement->SetCharControllerActive(!setReady);
}

void FTUEManager::ChangeActiveFirstFloorRooms(bool willActive) {
    for (const auto& room : firstFloorOtherRooms) Show(room, willActive);
}

// Moves the porter along the floor's path by hand, one position per frame, in kFloorOpenSeconds
// whatever the length. The path is first measured, then each frame turns elapsed time into a
// distance and the distance into a point on a segment.
Engine::Routine FTUEManager::FloorOpenSequence() {
    GamePlay::Player* player = GamePlay::Player::Instance();
    auto* floors = GamePlay::FloorSystem::FloorManager::Instance();
    // These exits come before control is taken, so there is nothing to give back.
    if (!player || !floors) co_return;
    const auto found = floors->Floors().find(floors->currentFloor);
    GamePlay::FloorSystem::Floor* floor = found == floors->Floors().end() ? nullptr : found->second.get();
    if (!floor) co_return;

    walking_ = true;
    TakePlayerControl(true);
    // The walk passes the stair's volumes with the mover off, so they neither show its flights
    // nor the storey it climbs to: it does both itself, as the floor building's walk does.
    if (Engine::GameObject* stairObject = floor->stair.get())
        if (auto* stair = stairObject->GetComponent<GamePlay::StairSystem::Stair>()) {
            stair->OpenLowerStair();
            stair->OpenUpperStair();
        }
    if (Engine::Camera* camera = Engine::Camera::main())
        camera->settings.cullingMask |= 1u
                                        << GamePlay::FloorSystem::StoreyLayers::LayerOf(floor->floorId + 1);
    // The walk starts where the porter stands; reaching waypoint i (the start is 0) turns him
    // to path point i, so he faces the way ahead.
    std::vector<Engine::Vector3> path{player->transform()->position()};
    for (const Engine::Vector3& point : floor->DoPathPositions()) path.push_back(point);
    std::vector<Engine::Quaternion> facings;
    for (const auto& point : floor->doPathPoints)
        facings.push_back(point ? point->rotation() : Engine::Quaternion::Identity());

    // Constant speed over the whole path: each waypoint is reached at its share of the length.
    std::vector<float> reachedAt(path.size(), 0.0f);
    // With segments of 3 and 1 units, reachedAt becomes 0, 3, 4. At half time the porter has gone
    // 2 units, two thirds of the way along the first segment.
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += (path[i] - path[i - 1]).Magnitude();
        reachedAt[i] = length;
    }

    // Handles, not raw pointers, because both objects are used again after waits in which they may
    // be destroyed.
    Engine::Handle<GamePlay::Player> porter = player;
    Engine::Handle<GamePlay::Agents::CharacterAnimationController> animation = PorterAnimation();
    if (animation) animation->SetAnimatorFloat(GamePlay::Agents::AnimationType::Speed, 1.0f);
    Engine::Quaternion targetFacing = facings.empty() ? porter->transform()->rotation() : facings.front();
    std::size_t reached = 0;
    float elapsed = 0.0f;
    while (elapsed < kFloorOpenSeconds) {
        co_await Engine::NextFrame{};
        if (!porter) co_return;
        const float dt = Engine::Time::deltaTime();
        // Capped so that the last frame gives exactly the full length and the porter ends on the
        // last waypoint instead of past it.
        elapsed = std::min(kFloorOpenSeconds, elapsed + dt);
        const float along = length * (elapsed / kFloorOpenSeconds);
        // A loop, because one long frame can pass several waypoints, and points at the same spot
        // are reached together.
        while (reached + 1 < path.size() && reachedAt[reached + 1] <= along) {
            ++reached;
            // A waypoint without a facing of its own keeps the previous one.
            if (reached < facings.size()) targetFacing = facings[reached];
        }
        Engine::Vector3 position = path[reached];
        if (reached + 1 < path.size()) {
            const float segment = reachedAt[reached + 1] - reachedAt[reached];
            // Guards the division for a segment of no length, which counts as fully walked.
            const float t = segment > 0.0f ? (along - reachedAt[reached]) / segment : 1.0f;
            position = path[reached] + (path[reached + 1] - path[reached]) * t;
        }
        porter->transform()->setPosition(position);
        if (animation) {
            animation->SetAnimatorFloat(GamePlay::Agents::AnimationType::Speed, 1.0f);
            // Only the animated model is turned; the porter's own transform just receives the
            // position.
            Engine::Transform* model = animation->transform();
            model->setRotation(
                Engine::Quaternion::Slerp(model->rotation(), targetFacing, std::min(1.0f, dt * kTurnRate)));
        }
    }
    TakePlayerControl(false);
    if (animation) animation->SetAnimatorFloat(GamePlay::Agents::AnimationType::Speed, 0.0f);
    // Step 7 of the sequence takes this obstacle away again.
    Show(secondFloorObstacle, true);
    walking_ = false;
}

void FTUEManager::DoLuggageChartAnimation() {
    Engine::Transform* cart = luggageCart.get();
    if (!cart) return;
    // Ends a running pulse and restores the scale first; otherwise the next line would store a
    // half-swollen cart as its resting size, and the cart would grow with each call.
    if (pulsing_) KillLuggageAnimation();
    cartScale_ = cart->localScale();
    pulsing_ = true;
    Engine::Tweens::Scale(cart, cartScale_ * kCartPulseScale, kCartPulseSeconds)
        .SetEase(Engine::Ease::InSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetId(instanceID);
}

void FTUEManager::KillLuggageAnimation() {
    Engine::Tweens::Kill(instanceID);
    // cartScale_ holds the cart's real scale only once a pulse has begun; without this test a cart
    // that never pulsed would be given the field's earlier value.
    if (!pulsing_) return;
    pulsing_ = false;
    if (Engine::Transform* cart = luggageCart.get()) cart->setLocalScale(cartScale_);
}

void FTUEManager::OnApplicationQuit() {
    using GamePlay::FloorSystem::FloorType;
    for (FloorType type : {FloorType::SPA, FloorType::GYM, FloorType::POOL, FloorType::DINER})
        if (!Prefs::GetIsDropped(type)) return;
    Prefs::SetIsFTUECompleted(true);
    Zember::Ostrin::Analytics::AnalyticsManager::LogWholeFTUECompleted();
}

}  // namespace Halcyra::Tutorial
