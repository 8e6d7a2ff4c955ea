/*
 * Drives the tutorial manager, the hints of the utility storeys and the build panel in a small
 * scene stepped by a fixed clock. A fixture builds the scene in code, and its tests raise the
 * game's events or set saved flags, run frames and then check the step number, the visible
 * guidance objects, the joystick and the saved progress. Saved flags decide where a sequence
 * resumes, so a test sets them before it opens the scene. The room stay time and the saved
 * preferences are shared static state that the manager reads and changes, which is why several
 * tests check that they are given back or kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Clock.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/config/ConfigurableProductData.h"
#include "game/core/IPorterJoystick.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/UtilityFloor.h"
#include "game/guests/LuggageLoader.h"
#include "game/player/Player.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "game/tutorial/AddFloorFTUE.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UtilityFTUE.h"
#include "game/unlocks/Unlockable.h"

namespace Halcyra::Tutorial {
namespace {

using Engine::GameObject;
using Engine::Handle;
using Prefs = Zember::Ostrin::PlayerPrefKeys;
using Product = RemoteSet::ConfigurableProductData;
using GamePlay::FloorSystem::FloorType;

/// Records the joystick's state and every stretch of game time it was closed.
class RecordingJoystick : public Engine::Component, public GamePlay::IPorterJoystick {
public:
    // Only a change of state is recorded, so closing a closed joystick keeps the first closing
    // time and opening an open one adds nothing. A stretch that is still running is not in
    // closedFor until the joystick opens again.
    void SetJoystickActive(bool value) override {
        const double now = Engine::World::Current().time();
        if (!value && active) closedAt = now;
        if (value && !active) closedFor.push_back(now - closedAt);
        active = value;
    }
    // Starts open, so an empty closedFor together with active being true means that nothing ever
    // closed it.
    bool active = true;
    double closedAt = 0;
    std::vector<double> closedFor;
};

/// The tutorial's manager over bare guidance objects and the event sources it listens to: a
/// counter, two storey volumes, a room zone, a drop zone, the lobby storey with its walk and a
/// porter. Events are raised directly, so each test drives the sequence as the game would.
class TutorialTest : public ::testing::Test {
protected:
    // Many waits below add one or two of these to a nominal time, so that a change due right at
    // the end of the wait has a frame in which to happen.
    static constexpr double kFrame = 1.0 / 60.0;

    // The object starts hidden, so a guide that a test later finds shown must have been switched
    // on by the code under test.
    GameObject* Guide(const char* name, Handle<GameObject>& field) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        field = go;
        return go;
    }

    // Saved flags and the configured room stay must be set before this call, because the manager
    // picks its starting step and swaps the stay while the scene comes up. Two frames run before
    // it returns.
    void Open() {
        world.RegisterScene("Tutorial", [this](Engine::Scene&) {
            GameObject::Create("Floors")->AddComponent<GamePlay::FloorSystem::FloorManager>();
            GameObject* lobby = GameObject::Create("Lobby");
            auto* floor = lobby->AddComponent<GamePlay::FloorSystem::Floor>();
            floor->floorId = 0;
            // Point i lies at z = i and faces 10 * i degrees, so the last of the points, at z = 8,
            // faces 80 degrees. The walk test reads its expected end position and turn from these
            // numbers.
            for (int i = 0; i < GamePlay::FloorSystem::Floor::kPathPointCount; ++i) {
                GameObject* point = GameObject::Create("Walk " + std::to_string(i), lobby->transform());
                point->transform()->setPosition({0, 0, static_cast<float>(i)});
                point->transform()->setEulerAngles({0, 10.0f * static_cast<float>(i), 0});
                floor->doPathPoints.push_back(point->transform());
            }
            joystick = GameObject::Create("Joystick")->AddComponent<RecordingJoystick>();
            GameObject* camera = GameObject::Create("Main Camera");
            camera->setTag(Engine::Camera::kMainCameraTag);
            // The camera begins with the mask for storey 0, which gives the walk test a known
            // start when it later looks for the layer of storey 1.
            camera->AddComponent<Engine::Camera>()->settings.cullingMask =
                GamePlay::FloorSystem::StoreyLayers::CameraMask(0);
            GameObject* porter = GameObject::Create("Porter");
            // Eight units before the first path point, so the whole walk is 16 units long and its
            // middle falls on z = 0.
            porter->transform()->setPosition({0, 0, -8});
            porter->AddComponent<GamePlay::Player>();
            porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
            GameObject* model = GameObject::Create("Model", porter->transform());
            animator = model->AddComponent<Engine::Animator>();
            model->AddComponent<GamePlay::Agents::CharacterAnimationController>();

            GameObject* managerObject = GameObject::Create("FTUE");
            // Inactive until its fields are wired and switched on as the last act of the builder,
            // so the manager never comes up with half of its event sources empty.
            managerObject->SetActive(false);
            manager = managerObject->AddComponent<FTUEManager>();
            FTUEManager& m = *manager;
            for (auto* field :
                 {&m.collectSuitcasesArrow, &m.roomUIArrow, &m.useElevatorsToShortcutsArrow,
                  &m.managerRoomsArrow, &m.dropSuitcaseLeftRoomArrow, &m.goDownArrow, &m.UnlockRoomArrow,
                  &m.buildFloorObject, &m.firstFloorUnlockableObject, &m.elevatorCam, &m.managerCam,
                  &m.buildFloorCam, &m.firstFloorText, &m.secondFloorText, &m.firstFloorGrayShader,
                  &m.secondFloorGrayShader, &m.firstFloorFrontStairGrayShader, &m.buildFloorGrayShader,
                  &m.allGrayShaders})
                Guide("Guide", *field);
            // Obstacle and other room start visible, unlike the guides: the tests check that the
            // manager hides them, which would prove nothing if they began hidden.
            Guide("Obstacle", m.secondFloorObstacle)->SetActive(true);
            Handle<GameObject> room;
            Guide("Other Room", room)->SetActive(true);
            m.firstFloorOtherRooms.push_back(room);
            // The cart keeps its default scale of 1, the value the pulse test expects to see again
            // after the pick-up.
            m.luggageCart = GameObject::Create("Cart")->transform();
            loader = GameObject::Create("Counter")->AddComponent<GamePlay::Guests::LuggageLoader>();
            m.firstLuggageLoader = loader;
            firstStorey =
                GameObject::Create("Storey 1")->AddComponent<GamePlay::FloorSystem::CurrentFloorTrigger>();
            secondStorey =
                GameObject::Create("Storey 2")->AddComponent<GamePlay::FloorSystem::CurrentFloorTrigger>();
            m.firstFloorTrigger = firstStorey;
            m.secondFloorTrigger = secondStorey;
            GameObject* zoneObject = GameObject::Create("Room Zone");
            // The room zone starts inactive, and the tests raise its OnUnlock directly instead of
            // buying the room.
            zoneObject->SetActive(false);
            zone = zoneObject->AddComponent<GamePlay::UnlockSystem::Unlockable>();
            m.secondFloorUnlockables.push_back(zone);
            drop = GameObject::Create("Drop Zone")->AddComponent<GamePlay::RoomSystem::LuggageDropZone>();
            m.luggageDropZones.push_back(drop);
            managerObject->SetActive(true);
        });
        world.LoadScene("Tutorial");
        world.RunFrames(2);
    }

    // Looks at the object's own switch and ignores its parents. An empty handle counts as hidden,
    // so a check for a hidden object also passes when the object is gone.
    bool Shown(const Handle<GameObject>& field) const { return field && field->activeSelf(); }
    // Returns -1 when there is no manager or cart, a scale that none of the checks accepts, so a
    // missing cart fails the test instead of crashing it.
    float CartScale() const {
        const Engine::Transform* cart = manager ? manager->luggageCart.get() : nullptr;
        return cart ? cart->localScale().x : -1.0f;
    }
    // A missing manager gives -1, which keeps it apart from 0, the step reported once the sequence
    // is over or switched off.
    int Step() const { return manager ? manager->CurrentStep() : -1; }
    void SetFloor(int storey) { GamePlay::FloorSystem::FloorManager::Instance()->currentFloor = storey; }
    static int Sent(const char* name) { return Engine::PublisherSdk::CountOf(name); }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(kFrame)};
    // These pointers are borrowed from the scene and filled in by Open. A test that destroys such
    // an object has to null its pointer, since the helpers above check for null and nothing else.
    FTUEManager* manager = nullptr;
    RecordingJoystick* joystick = nullptr;
    Engine::Animator* animator = nullptr;
    GamePlay::Guests::LuggageLoader* loader = nullptr;
    GamePlay::FloorSystem::CurrentFloorTrigger *firstStorey = nullptr, *secondStorey = nullptr;
    GamePlay::UnlockSystem::Unlockable* zone = nullptr;
    GamePlay::RoomSystem::LuggageDropZone* drop = nullptr;
};

TEST_F(TutorialTest, AFirstStartGreysTheHotelAndShowsOnlyTheCollectArrowAndTheCart) {
    // Differs from the tutorial's short stay, so the check after the start can tell that the
    // manager replaced it.
    Product::RoomProcessTime = 10.0f;
    Open();
    FTUEManager& m = *manager;
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Shown(m.allGrayShaders));
    EXPECT_TRUE(Shown(m.buildFloorObject));
    EXPECT_TRUE(Shown(m.firstFloorFrontStairGrayShader));
    EXPECT_TRUE(Shown(m.collectSuitcasesArrow));
    for (const auto* hidden : {&m.managerRoomsArrow, &m.firstFloorText, &m.secondFloorText,
                               &m.firstFloorUnlockableObject, &m.firstFloorOtherRooms.front(), &m.roomUIArrow,
                               &m.UnlockRoomArrow, &m.goDownArrow, &m.buildFloorCam})
        EXPECT_FALSE(Shown(*hidden));
    EXPECT_FLOAT_EQ(Product::RoomProcessTime, FTUEManager::kTutorialRoomProcessTime);

    // The cart grows to 1.1 and back while the pulse runs; the pick-up stops it at its old scale.
    float largest = 0;
    // Sixty frames make one second. The scale is sampled after each frame and the largest value
    // kept, because the peak may fall on any of them.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        largest = std::max(largest, CartScale());
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    // The cart is still enlarged at this moment, so the exact 1 after the pick-up comes from the
    // pick-up and not from a pulse that happened to be at its low point.
    EXPECT_GT(CartScale(), 1.0f);
    loader->OnLuggageCollected.Invoke();
    EXPECT_FLOAT_EQ(CartScale(), 1.0f);
    EXPECT_FALSE(Shown(m.collectSuitcasesArrow));
    // Another half second shows that the pulse was stopped and not just reset for a frame.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(CartScale(), 1.0f);
}

TEST_F(TutorialTest, TheWholeFirstSequenceShowsEachCameraForTwoSecondsAndRestoresTheStay) {
    // A value that is neither the short tutorial stay nor the 10 used elsewhere, so finding it at
    // the end proves that the remembered stay was restored.
    Product::RoomProcessTime = 7.5f;
    Open();
    FTUEManager& m = *manager;

    loader->OnLuggageCollected.Invoke();
    // The build site camera does not open in the same call as the pick-up: it has to be up after
    // 0.2 s and one frame.
    world.RunFor(0.2 + kFrame);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(Shown(m.buildFloorCam));
    EXPECT_FALSE(joystick->active);
    world.RunFor(2.0);
    EXPECT_FALSE(Shown(m.buildFloorCam));
    EXPECT_TRUE(Prefs::IsFloorBuildShowed());
    EXPECT_EQ(Step(), 3);

    // The saved flag alone stands in for the purchase. No event is raised, so the manager has to
    // notice the flag in its next frame.
    Prefs::SetIsFirstFloorBuilded(true);
    world.RunFor(kFrame);
    EXPECT_TRUE(m.IsWalking());
    // The walk lasts 3.5 s, and the extra 0.1 s covers the frames in which it starts and ends.
    world.RunFor(3.6);
    EXPECT_FALSE(m.IsWalking());
    EXPECT_EQ(Step(), 4);
    EXPECT_TRUE(Shown(m.roomUIArrow));
    EXPECT_TRUE(Shown(m.dropSuitcaseLeftRoomArrow));
    EXPECT_TRUE(Shown(m.secondFloorObstacle));

    // Entering the first storey before the second does not yet let the managers show.
    firstStorey->OnFloorChanged.Invoke();
    EXPECT_FALSE(Prefs::CanManagersShow());
    // The second storey is the one this step waits for, and the step number follows one frame
    // after the event.
    secondStorey->OnFloorChanged.Invoke();
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 5);
    drop->OnLuggageDropped.Invoke();
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 6);
    EXPECT_TRUE(Shown(m.UnlockRoomArrow));
    EXPECT_TRUE(Shown(m.collectSuitcasesArrow));
    zone->OnUnlock.Invoke();
    // The arrow is shown inside the unlock event itself, before a frame has run, while the step
    // number moves on in the next frame.
    EXPECT_TRUE(Shown(m.goDownArrow));
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 7);
    EXPECT_FALSE(Shown(m.secondFloorObstacle));
    EXPECT_TRUE(Shown(m.firstFloorOtherRooms.front()));

    // Back in the lobby storey: the managers may show only once the porter is on storey 0.
    SetFloor(1);
    firstStorey->OnFloorChanged.Invoke();
    // Half a second with the porter on storey 1 shows that the step waits for the storey and not
    // for time to pass. Once the storey is 0, a single frame is enough.
    world.RunFor(0.5);
    EXPECT_EQ(Step(), 7);
    SetFloor(0);
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 8);
    EXPECT_TRUE(Shown(m.managerCam));
    world.RunFor(2.0);
    EXPECT_FALSE(Shown(m.managerCam));
    EXPECT_TRUE(Prefs::IsManagersShowed());

    // The same counter event as at the start, now taken as the second pick-up because the steps
    // between have set their flags.
    loader->OnLuggageCollected.Invoke();
    EXPECT_TRUE(Prefs::IsLuggageSecondTimeCollected());
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 9);
    EXPECT_TRUE(Shown(m.elevatorCam));
    EXPECT_TRUE(Shown(m.useElevatorsToShortcutsArrow));
    // The short stay has to last until the very end of the sequence, so it is checked once more in
    // the last step before the restore.
    EXPECT_FLOAT_EQ(Product::RoomProcessTime, FTUEManager::kTutorialRoomProcessTime);
    // The elevator show keeps the joystick closed for 2 s, and the third second leaves room for
    // the sequence to finish.
    world.RunFor(3.0);
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(Prefs::IsFTUEFirstSequenceCompleted());
    EXPECT_FLOAT_EQ(Product::RoomProcessTime, 7.5f);
    EXPECT_FALSE(Shown(m.useElevatorsToShortcutsArrow));
    EXPECT_FALSE(Shown(m.collectSuitcasesArrow));
    EXPECT_EQ(Sent("ftue_first_sequence_completed"), 1);

    // Build site, walk, managers, elevator: each time the joystick was closed it was for its show.
    ASSERT_EQ(joystick->closedFor.size(), 4u);
    // Both ends of a stretch fall on frame edges, so the measured length may be off by up to two
    // frames, about 0.033 s.
    EXPECT_NEAR(joystick->closedFor[0], 2.0, 2 * kFrame);
    EXPECT_NEAR(joystick->closedFor[1], FTUEManager::kFloorOpenSeconds, 2 * kFrame);
    EXPECT_NEAR(joystick->closedFor[2], 2.0, 2 * kFrame);
    EXPECT_NEAR(joystick->closedFor[3], 2.0, 2 * kFrame);
    EXPECT_TRUE(joystick->active);

    world.RunFor(1.0);
    // A pick-up after completion must not finish the sequence a second time, so the count of sent
    // events stays at 1.
    loader->OnLuggageCollected.Invoke();
    EXPECT_EQ(Sent("ftue_first_sequence_completed"), 1);
}

// A scene left mid-sequence (a reload, a restart in the same process) takes the short stay with
// it: the next sequence would otherwise remember 5 s as the configured stay and keep it.
TEST_F(TutorialTest, LeavingTheSceneMidSequenceGivesTheStayBack) {
    Product::RoomProcessTime = 7.5f;
    Open();
    loader->OnLuggageCollected.Invoke();
    // One second lies inside the camera show, which runs from about 0.2 s to 2.2 s after the
    // pick-up, so the scene is left in the middle of a step.
    world.RunFor(1.0);
    ASSERT_EQ(Step(), 2);
    ASSERT_FLOAT_EQ(Product::RoomProcessTime, FTUEManager::kTutorialRoomProcessTime);
    world.Destroy(manager->gameObject());
    // The pointer would dangle after the destruction. The frame that follows gives the manager's
    // teardown time to run before the stay is read.
    manager = nullptr;
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Product::RoomProcessTime, 7.5f);
}

TEST_F(TutorialTest, TheFloorOpeningWalkFollowsTheLobbyPathAtConstantSpeedAndTurnsTheModel) {
    Open();
    loader->OnLuggageCollected.Invoke();
    // Long enough for the 0.2 s delay and the 2 s camera show, so the manager is already waiting
    // for the storey to be built.
    world.RunFor(2.5);
    ASSERT_EQ(Step(), 3);
    Engine::Transform* porter = GamePlay::Player::Instance()->transform();
    Prefs::SetIsFirstFloorBuilded(true);
    world.RunFor(kFrame);
    ASSERT_TRUE(manager->IsWalking());
    EXPECT_FALSE(joystick->active);
    // From z = -8 through the points at z = 0 … 8 in 3.5 s: halfway along is z = 0.
    world.RunFor(FTUEManager::kFloorOpenSeconds / 2 - kFrame);
    EXPECT_NEAR(porter->position().z, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    // The second half gets two extra frames so that the walk has ended for certain, and the porter
    // must then stand on the last point almost exactly.
    world.RunFor(FTUEManager::kFloorOpenSeconds / 2 + 2 * kFrame);
    EXPECT_FALSE(manager->IsWalking());
    EXPECT_NEAR(porter->position().z, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(joystick->active);
    // The walk ends upstairs with the mover off, past the stair's layer switches: the storey
    // above is drawn all the same.
    EXPECT_TRUE(Engine::Camera::main()->settings.cullingMask &
                (1u << GamePlay::FloorSystem::StoreyLayers::LayerOf(1)));
    // The model has turned most of the way towards the last point's 80 degrees.
    const float yaw = GamePlay::Player::Instance()->AnimationController()->transform()->eulerAngles().y;
    // The model's turn lags behind the path, so a range is checked: at least 60 of the 80 degrees,
    // with half a degree of rounding allowed above.
    EXPECT_GT(yaw, 60.0f);
    EXPECT_LT(yaw, 80.5f);
}

TEST_F(TutorialTest, AStoreyBuiltInAnEarlierRunGetsNoWalk) {
    Prefs::SetIsManagersShowed(true);  // else the start wipes the earlier run
    // These flags mark the pick-up, the camera show and the building as done, which covers steps 1
    // to 3, so the manager starts at step 4.
    Prefs::SetIsLuggageFirstTimeCollected(true);
    Prefs::SetIsFloorBuildShowed(true);
    Prefs::SetIsFirstFloorBuilded(true);
    Open();
    world.RunFor(0.5);
    EXPECT_EQ(Step(), 4);
    EXPECT_FALSE(manager->IsWalking());
    EXPECT_TRUE(joystick->closedFor.empty());
    // The porter is still at its spawn point, which shows that the walk was skipped and not merely
    // finished early.
    EXPECT_FLOAT_EQ(GamePlay::Player::Instance()->transform()->position().z, -8.0f);
}

// A key counts as wiped when it no longer exists, not when it reads as zero. Money, unlocked
// rooms, tutorial flags and the reached level go, while the advert, purchase, haptic and sound
// keys stay.
TEST_F(TutorialTest, ARestartBeforeTheManagerRoomsWipesProgressButKeepsPurchasesAndSettings) {
    struct Key {
        std::string name;
        bool kept;
    };
    const std::vector<Key> keys{
        {Prefs::Key::PlayerMoney, false},        {Prefs::Key::UnlockableIsUnlocked("1_Room_101"), false},
        {Prefs::Key::IsGuestAccompanied, false}, {Prefs::Key::IsLuggageFirstTimeCollected, false},
        {Prefs::Key::ReachedLevel, false},       {Prefs::Key::IsAdsEnable, true},
        {Prefs::Key::IsRestoreSuccess, true},    {Prefs::Key::IsNoAdsPromptShown, true},
        {Prefs::Key::NoAdsLastShownLevel, true}, {Prefs::Key::IsHapticEnable, true},
        {Prefs::Key::IsVisibilityActive, true},  {Prefs::Key::IsSoundEnable, true},
    };
    for (const Key& key : keys)
        Engine::PlayerPrefs::SetInt(key.name, key.name == Prefs::Key::IsAdsEnable ? 0 : 3);
    Open();
    for (const Key& key : keys) EXPECT_EQ(Engine::PlayerPrefs::HasKey(key.name), key.kept) << key.name;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Prefs::Key::IsAdsEnable, 1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Prefs::Key::NoAdsLastShownLevel), 3);
    EXPECT_EQ(Step(), 1);
}

TEST_F(TutorialTest, ARestartAfterTheManagerRoomsResumesAtTheSecondPickUpWithoutCameraShows) {
    // Every flag up to the shown manager rooms is set, so steps 1 to 7 count as done. The last one
    // also protects the money below from the wipe at the start.
    for (const char* flag :
         {Prefs::Key::IsLuggageFirstTimeCollected, Prefs::Key::IsFloorBuildShowed,
          Prefs::Key::IsFirstFloorBuilded, Prefs::Key::IsAchievedSecondFloor, Prefs::Key::IsGuestAccompanied,
          Prefs::Key::IsAnyRoomUnlocked, Prefs::Key::CanManagersShow, Prefs::Key::IsManagersShowed})
        Prefs::SetBool(flag, true);
    Engine::PlayerPrefs::SetInt(Prefs::Key::PlayerMoney, 1234);
    Open();
    EXPECT_EQ(Step(), 8);
    EXPECT_FALSE(Shown(manager->managerCam));
    EXPECT_FALSE(manager->IsWalking());
    // No entry and an open joystick together mean that no camera show or walk was replayed during
    // the start.
    EXPECT_TRUE(joystick->closedFor.empty());
    EXPECT_TRUE(joystick->active);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Prefs::Key::PlayerMoney), 1234);
    EXPECT_TRUE(Shown(manager->managerRoomsArrow));
    // The luggage listener knows the second floor was reached: this pick-up is the second.
    loader->OnLuggageCollected.Invoke();
    world.RunFor(kFrame);
    EXPECT_EQ(Step(), 9);
}

TEST_F(TutorialTest, AShownElevatorCameraOpensTheWayUpAndACompletedTutorialStaysOff) {
    Prefs::SetIsElevatorCamShowed(true);
    // Without this flag the start would wipe the saved progress, the completion flag and the money
    // included.
    Prefs::SetIsManagersShowed(true);
    Prefs::SetIsFTUECompleted(true);
    Engine::PlayerPrefs::SetInt(Prefs::Key::PlayerMoney, 55);
    Open();
    EXPECT_FALSE(Shown(manager->secondFloorObstacle));
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Prefs::Key::PlayerMoney), 55);
    // The stay is not set in this test. Reading 10 here shows that a tutorial already completed
    // does not swap in its short stay.
    EXPECT_FLOAT_EQ(Product::RoomProcessTime, 10.0f);
}

TEST_F(TutorialTest, TheQuitCompletesTheTutorialOnlyOnceAllFourUtilityKindsHadAHandIn) {
    const std::vector<std::vector<FloorType>> cases{
        {},
        {FloorType::SPA, FloorType::POOL, FloorType::DINER},
        {FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::ROOMS},
        {FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM},
    };
    // These two flags get the scene past the first sequence. The loop then deletes them with
    // everything else, so at each quit only the hand-ins of that case are saved.
    Prefs::SetIsManagersShowed(true);
    Prefs::SetIsFTUEFirstSequenceCompleted(true);
    Open();
    for (const auto& dropped : cases) {
        Engine::PlayerPrefs::DeleteAll();
        // The sent events outlive a loop pass, so they are cleared to let each case count from
        // zero.
        Engine::PublisherSdk::ClearEvents();
        for (FloorType type : dropped) Prefs::SetIsDropped(type);
        world.SendApplicationQuit();
        const bool all = dropped.size() == 4 && dropped.back() == FloorType::GYM;
        EXPECT_EQ(Prefs::IsFTUECompleted(), all) << dropped.size();
        EXPECT_EQ(Sent("whole_ftue_completed"), all ? 1 : 0) << dropped.size();
    }
}

/// Two utility storeys of one kind and one of another, each with its hints and stations.
class UtilityHintTest : public ::testing::Test {
protected:
    struct Storey {
        UtilityFTUE* hints = nullptr;
        GamePlay::SourceStation* source = nullptr;
        GamePlay::ProcessStation* process = nullptr;
    };

    // Builds one storey for each entry of kinds, in that order, so storeys[i] has floor id i + 2
    // and the kind kinds[i].
    void Open(std::vector<FloorType> kinds) {
        // Sized before the scene is built, because the builder fills the entries by index and
        // holds references into the vector.
        storeys.resize(kinds.size());
        world.RegisterScene("Utility", [this, kinds](Engine::Scene&) {
            GameObject::Create("Floors")->AddComponent<GamePlay::FloorSystem::FloorManager>();
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                Storey& s = storeys[i];
                GameObject* storey = GameObject::Create("Storey " + std::to_string(i + 2));
                auto* floor = storey->AddComponent<GamePlay::FloorSystem::UtilityFloor>();
                floor->floorId = static_cast<int>(i) + 2;
                floor->floorType = kinds[i];
                s.hints = storey->AddComponent<UtilityFTUE>();
                s.hints->utilityFloor = floor;
                s.source = GameObject::Create("Source", storey->transform())
                               ->AddComponent<GamePlay::SourceStation>();
                s.process = GameObject::Create("Process", storey->transform())
                                ->AddComponent<GamePlay::ProcessStation>();
                s.hints->sourceStation = s.source;
                s.hints->processStation = s.process;
                // Both hints start hidden, so a collect hint seen after Open was switched on by
                // the component.
                for (auto* hint : {&s.hints->collectFTUE, &s.hints->dropFTUE}) {
                    GameObject* go = GameObject::Create("Hint", storey->transform());
                    go->SetActive(false);
                    *hint = go;
                }
            }
        });
        world.LoadScene("Utility");
        world.RunFrames(2);
    }
    static bool Shown(const Handle<GameObject>& hint) { return hint && hint->activeSelf(); }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    std::vector<Storey> storeys;
};

TEST_F(UtilityHintTest, TheCollectHintLeadsToTheDropHintAndAHandInClearsEveryStoreyOfItsKind) {
    Open({FloorType::SPA, FloorType::SPA, FloorType::GYM});
    for (const Storey& s : storeys) {
        EXPECT_TRUE(Shown(s.hints->collectFTUE));
        EXPECT_FALSE(Shown(s.hints->dropFTUE));
    }
    // The builder sets the kind on the floor alone, so the hints must have taken it over from
    // there.
    EXPECT_EQ(storeys[0].hints->floorType, FloorType::SPA);

    storeys[0].source->OnProductCollected.Invoke();
    EXPECT_FALSE(Shown(storeys[0].hints->collectFTUE));
    EXPECT_TRUE(Shown(storeys[0].hints->dropFTUE));
    EXPECT_TRUE(Prefs::GetIsCollected(FloorType::SPA));
    EXPECT_FALSE(Prefs::GetIsCollected(FloorType::GYM));
    storeys[0].source->OnProductCollected.Invoke();  // a second pick-up leaves the drop hint up
    EXPECT_TRUE(Shown(storeys[0].hints->dropFTUE));

    // Raised on the first storey only. The second is of the same kind and never had a pick-up, yet
    // its collect hint must go as well, while the gym keeps its own.
    storeys[0].process->OnProductDropped.Invoke();
    EXPECT_TRUE(Prefs::GetIsDropped(FloorType::SPA));
    for (int i : {0, 1}) {
        EXPECT_FALSE(Shown(storeys[static_cast<std::size_t>(i)].hints->collectFTUE)) << i;
        EXPECT_FALSE(Shown(storeys[static_cast<std::size_t>(i)].hints->dropFTUE)) << i;
    }
    EXPECT_TRUE(Shown(storeys[2].hints->collectFTUE));
    EXPECT_FALSE(Prefs::GetIsDropped(FloorType::GYM));
}

TEST_F(UtilityHintTest, AKindDoneInAnEarlierRunShowsNoHintAndAHalfDoneKindShowsThemAgain) {
    Prefs::SetIsCollected(FloorType::POOL);
    Prefs::SetIsDropped(FloorType::POOL);
    // Collected but never handed in: this kind starts again at the collect hint and does not
    // resume at the drop hint.
    Prefs::SetIsCollected(FloorType::DINER);
    Open({FloorType::POOL, FloorType::DINER});
    EXPECT_FALSE(Shown(storeys[0].hints->collectFTUE));
    // A pick-up on a finished kind must not bring up the drop hint, even though the event still
    // arrives.
    storeys[0].source->OnProductCollected.Invoke();
    EXPECT_FALSE(Shown(storeys[0].hints->dropFTUE));
    EXPECT_TRUE(Shown(storeys[1].hints->collectFTUE));
}

TEST_F(UtilityHintTest, AStationGoneFirstLeavesTheHintsListeningToNothing) {
    Open({FloorType::SPA});
    world.Destroy(storeys[0].source->gameObject());
    world.RunFrames(1);
    EXPECT_EQ(storeys[0].hints->sourceStation.get(), nullptr);
    // The source is gone before the hints are torn down, so their teardown has to cope with an
    // empty handle. Nothing is asserted afterwards: the test passes if these frames run through.
    world.Destroy(storeys[0].hints->gameObject());
    world.RunFrames(1);
}

class BuildPanelTest : public TutorialTest {
protected:
    // The first sequence is marked as done so that the manager stays out of the way, and the
    // manager rooms as shown so that the 1000 coins survive the start.
    void OpenPanel() {
        Prefs::SetIsFTUEFirstSequenceCompleted(true);
        Prefs::SetIsManagersShowed(true);
        Engine::PlayerPrefs::SetInt(Prefs::Key::PlayerMoney, 1000);
        Open();
        // The site is added to the running scene after Open, and no frame runs before the test
        // calls the panel's methods directly.
        GameObject* site = GameObject::Create("Build Site");
        panel = site->AddComponent<AddFloorFTUE>();
        for (auto* field : {&panel->FTUEBuildUIPanelHolder, &panel->addFloorObject, &panel->wholeBuildUI}) {
            GameObject* go = GameObject::Create("Part", site->transform());
            *field = go;
        }
        panel->FTUEBuildUIPanelHolder->SetActive(false);
    }
    AddFloorFTUE* panel = nullptr;
};

TEST_F(BuildPanelTest, TheBuildSiteOpensThePanelAndItsButtonPaysForTheStorey) {
    OpenPanel();
    panel->OnInteractEnter();
    EXPECT_TRUE(Shown(panel->FTUEBuildUIPanelHolder));
    EXPECT_FALSE(joystick->active);
    panel->FinishFirstFloorBuildingSequence();
    // The storey costs 300, so 1000 coins become 700, and the payment is complete when the call
    // returns.
    EXPECT_EQ(Zember::Ostrin::Economy::GameEconomy::PlayerMoney(), 700);
    EXPECT_TRUE(Prefs::IsFirstFloorBuilded());
    for (const auto* part : {&panel->FTUEBuildUIPanelHolder, &panel->addFloorObject, &panel->wholeBuildUI})
        EXPECT_FALSE(Shown(*part));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The walk that follows gives the joystick back, not the button.
    EXPECT_FALSE(joystick->active);
}

TEST_F(BuildPanelTest, ABuiltStoreyKeepsThePanelShut) {
    OpenPanel();
    // Set after the panel exists, so the panel has to read the flag at the moment of entry and not
    // remember it from its creation.
    Prefs::SetIsFirstFloorBuilded(true);
    panel->OnInteractEnter();
    EXPECT_FALSE(Shown(panel->FTUEBuildUIPanelHolder));
    EXPECT_TRUE(joystick->active);
}

}  // namespace
}  // namespace Halcyra::Tutorial
