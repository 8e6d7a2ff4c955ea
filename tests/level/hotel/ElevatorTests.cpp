#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ScreenFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/StoreyLayers.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorCamera.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorDoorTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorResetTrigger.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestManager.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/VariableJoystick.h"
#include "level/ElevatorPanelBuilder.h"
#include "level/HudBuilder.h"
#include "level/PorterBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using namespace ElevatorSystem;
using GamePlay::FloorSystem::FloorManager;
using GamePlay::FloorSystem::StoreyLayers;
using Monetization::RwManager;

// A part the fixture relies on; missing, the test fails here instead of crashing.
template <class T>
T* Must(T* p) {
    // An exception works in helpers that return a value, where the ASSERT macros cannot be used,
    // and GoogleTest reports it as a failure of the running test only.
    if (!p) throw std::runtime_error("a part of the hotel is missing");
    return p;
}

// The shipped hotel with its elevators, the HUD with the elevator panel, the porter, the
// joystick and the ad manager over the network stand-in, at 60 frames a second.
class ElevatorTest : public Testing::HotelFixture {
protected:
    void SetUp() override {
        HotelFixture::SetUp();
        Engine::PublisherSdk::SetReadyDelay(0.0f);
        Engine::Random::Seed(7);
    }

    void Open(const Engine::AdNetworkSettings& network = {}) {
        Engine::AdNetwork::Instance().Reset(network);
        world.InstallSystem(Engine::SystemSlot::AdNetwork,
                            [] { Engine::AdNetwork::Instance().Advance(Engine::Time::unscaledDeltaTime()); });
        HotelFixture::Open(
            [this] {
                GameObject* camera = GameObject::Create("Main Camera");
                camera->setTag(Engine::Camera::kMainCameraTag);
                camera->AddComponent<Engine::Camera>();
                GameObject* hud = GameObject::Create("UISystems");
                BuildHud(*hud);
                BuildElevatorPanel(*hud);
                GameObject::Create("RwManager")->AddComponent<RwManager>();
                GameObject::Create("GuestManager")->AddComponent<GamePlay::Guests::GuestManager>();
                const HotelFrame hotel = BuildHotelStructure(world, level);
                BuildElevators(world, level, hotel);
                BuildJoystick();
                BuildPorter(level.lobby.playerSpawn.position);
            },
            2);
        manager = ElevatorManager::Instance();
        ui = ElevatorUI::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(ui, nullptr);
    }

    // Searches the scene's root objects, which include the inactive roots of closed storeys, so a
    // test can reach storey 5 before it opens.
    GameObject* Storey(int n) {
        for (GameObject* go : world.GetActiveScene()->GetRootGameObjects())
            if (go->name() == "Storey " + std::to_string(n)) return go;
        throw std::runtime_error("no storey " + std::to_string(n));
    }
    template <class T>
    T* Part(int n, const char* path) {
        // The inner check catches a wrong path, the outer one an object that lacks the component.
        return Must(Must(Storey(n)->transform()->Find(path))->gameObject()->GetComponent<T>());
    }
    /// Storeys 0 and 1 carry their floor; a storey still to build offers one per candidate
    /// type, the first of which stands for it here.
    GamePlay::FloorSystem::Floor* FloorOf(int n) {
        // The argument true includes inactive objects; the candidates of a closed storey are
        // inactive and would not be found without it.
        return Must(Storey(n)->GetComponentInChildren<GamePlay::FloorSystem::Floor>(true));
    }
    Elevator* Stop(int n) { return Part<Elevator>(n, "Elevator"); }
    ElevatorDoorTrigger* DoorVolume(int n) {
        return Part<ElevatorDoorTrigger>(n, "Elevator/Triggers/Door Trigger");
    }
    ElevatorResetTrigger* ResetVolume(int n) {
        return Part<ElevatorResetTrigger>(n, "Elevator/Triggers/Reset Trigger");
    }
    Engine::Transform* Door(int n) { return Must(Stop(n)->leftDoor.get()); }
    ElevatorContactCountTrigger* Cabin(int n) { return Must(Stop(n)->elevatorContactCountTrigger.get()); }
    ElevatorUIFloor* Button(int n) { return Must(ui->GetFloor(n)); }
    GamePlay::VariableJoystick* Joystick() {
        return Must(world.FindFirstObjectByType<GamePlay::VariableJoystick>(true));
    }
    GamePlay::Player* Porter() { return Must(GamePlay::Player::Instance()); }
    Engine::Camera* MainCamera() { return Must(Engine::Camera::main()); }
    float FadeTime() const { return level.elevators.fadeTime; }
    void Run(double seconds) { world.RunFor(seconds); }

    // Opens storey `n` as the floor building would and unlocks its stop as its zone would at load.
    void Build(int n) {
        // Storeys 0 and 1 are open from the start, so only higher ones need their floor opened.
        // This comes before the unlock because a closed storey's stop registers and makes its door
        // ids on opening.
        if (n > 1) FloorOf(n)->OpenFloor();
        Stop(n)->InstantUnlock();
        world.Step();
    }
    // The porter steps into stop `n` and waits for the panel.
    void Enter(int n) {
        // Calls the volume's handler without walking there, so the porter keeps its position until
        // a ride moves it. The extra 0.05 s is three frames past the panel's delay.
        DoorVolume(n)->OnInteractEnter();
        Run(Elevator::kPanelDelay + 0.05);
    }
    // A tap on storey `n`'s button, as the panel's click reaches it.
    void Press(int n) { Must(Button(n)->moveButton.get())->onClick.Invoke(); }
    // A full ride from the panel to storey `n`: fade out, move, fade in.
    void RideTo(int n) {
        // The two fades take twice the fade time; the extra half second is 30 frames of margin for
        // the move between them.
        Press(n);
        Run(2 * FadeTime() + 0.5);
    }
    // A match adds true, which counts as 1. Events pile up from the reset in SetUp, so the count
    // covers the whole test so far.
    int EventCount(const std::string& name) {
        int count = 0;
        for (const auto& e : Engine::PublisherSdk::Events()) count += e.name == name;
        return count;
    }

    ElevatorManager* manager = nullptr;
    ElevatorUI* ui = nullptr;
};

TEST_F(ElevatorTest, EveryStoreyHasALockedStopAndTheOpenOnesAreRegistered) {
    Open();
    for (int n = 0; n < LevelFile::kStoreyCount; ++n) {
        Elevator* stop = Stop(n);
        ASSERT_NE(stop, nullptr) << n;
        EXPECT_FALSE(stop->enabled()) << n;
        EXPECT_FALSE(Must(stop->triggers.get())->activeSelf()) << n;
        // Whichever candidate the floor building chooses registers this stop.
        for (const auto* floor : Storey(n)->GetComponentsInChildren<GamePlay::FloorSystem::Floor>(true))
            EXPECT_EQ(floor->elevator.get(), stop->gameObject()) << n;
        EXPECT_EQ(stop->EventId(), std::to_string(n) + "_Elevator");
        EXPECT_EQ(stop->Price(), 91919);
        // A closed storey's stop makes its door ids when the storey opens.
        if (n <= 1) {
            EXPECT_NE(stop->leftDoorTweenId, stop->rightDoorTweenId);
        }
    }
    EXPECT_EQ(manager->Elevators().size(), 2u);
    EXPECT_EQ(manager->GetElevator(0), Stop(0));
    EXPECT_EQ(manager->GetElevator(1), Stop(1));
    FloorOf(5)->OpenFloor();
    EXPECT_EQ(manager->GetElevator(5), Stop(5));
    EXPECT_TRUE(Button(5)->isFloorUnlocked);
    EXPECT_FALSE(Button(5)->isElevatorOpened);
    EXPECT_NE(Stop(5)->leftDoorTweenId, Stop(5)->rightDoorTweenId);
}

TEST_F(ElevatorTest, EnteringAnUnlockedStopOpensTheDoorsTakesTheJoystickAndOpensThePanelASecondLater) {
    Open();
    Build(0);
    // Taken before the doors start to move, so the check below measures the slide itself, one unit
    // along the door's local x.
    const Vector3 left = Door(0)->localPosition();
    DoorVolume(0)->OnInteractEnter();
    EXPECT_TRUE(Joystick()->joystickClosed);
    EXPECT_TRUE(Must(ElevatorCamera::Instance())->IsOpen());
    Run(Elevator::kDoorTime + 0.05);
    EXPECT_NEAR(Door(0)->localPosition().x, left.x + 1.0f, 1e-4f);
    EXPECT_FALSE(ui->IsShown());
    // Together with the run above this comes to kPanelDelay - 0.05 s since entering, so the panel
    // must still be closed. The next 0.1 s crosses the delay, which pins the opening to within
    // 0.05 s on either side.
    Run(Elevator::kPanelDelay - Elevator::kDoorTime - 0.1);
    EXPECT_FALSE(ui->IsShown());
    Run(0.1);
    EXPECT_TRUE(ui->IsShown());
    // The lobby's plate is green while the panel is open and its default colour after.
    EXPECT_EQ(Must(Button(0)->floorNumberBackground.get())->color, ElevatorUIFloor::kCurrentFloorColor);

    // The exit button: a 0.8 s blend back, the joystick back, the panel closed.
    Must(ui->exitButton.get())->onClick.Invoke();
    // The exit blend is a temporary change to the brain's first custom blend. It holds kExitBlend
    // right after the click and has to be back at zero once kExitBlendReset has passed.
    auto* brain = Must(MainCamera()->GetComponent<Engine::CameraBrain>());
    EXPECT_FLOAT_EQ(brain->settings.customBlends.front().duration, ElevatorCamera::kExitBlend);
    EXPECT_FALSE(Must(ElevatorCamera::Instance())->IsOpen());
    EXPECT_FALSE(Joystick()->joystickClosed);
    EXPECT_FALSE(ui->IsShown());
    EXPECT_EQ(Must(Button(0)->floorNumberBackground.get())->color, ElevatorPanelLook::plate);
    Run(ElevatorCamera::kExitBlendReset + 0.05);
    EXPECT_FLOAT_EQ(brain->settings.customBlends.front().duration, 0.0f);
}

// Follows one whole ride and then the rule that keeps the arrival from starting another:
// elevatorUsed stays true, and the door volume does nothing, until the reset volume clears it.
TEST_F(ElevatorTest, ARideCarriesThePorterToTheTargetCabinAndSwitchesTheVisibleStoreys) {
    Open();
    Build(0);
    Build(2);
    Enter(0);
    RideTo(2);
    // The ground object of the target stop marks where the porter has to come out.
    const Vector3 arrival = Must(Stop(2)->groundObj.get())->position();
    const Vector3 at = Porter()->transform()->position();
    EXPECT_NEAR(at.x, arrival.x, 1e-3f);
    EXPECT_NEAR(at.z, arrival.z, 1e-3f);
    EXPECT_NEAR(at.y, arrival.y, 0.05f);
    EXPECT_EQ(MainCamera()->settings.cullingMask, StoreyLayers::CameraMask(2));
    EXPECT_FALSE(ui->IsShown());
    EXPECT_FALSE(Joystick()->joystickClosed);
    EXPECT_FALSE(Must(ElevatorCamera::Instance())->IsOpen());
    EXPECT_TRUE(manager->elevatorUsed);
    // The lobby's doors closed behind the porter, storey 2's stand open; the cabin floor moved.
    EXPECT_NEAR(Door(0)->localPosition().x, Stop(0)->defaultLeftDoorPos.x, 1e-4f);
    EXPECT_NEAR(Door(2)->localPosition().x, Stop(2)->openLeftDoorPos.x, 1e-4f);
    // The cabin floor is a single object held by the manager, not one per stop, so a ride must
    // move it to the target's height and also put it on that storey's layer.
    GameObject* cabin = Must(manager->elevatorFloor.get());
    EXPECT_NEAR(cabin->transform()->position().y, arrival.y, 1e-3f);
    EXPECT_EQ(cabin->layer(), StoreyLayers::LayerOf(2));

    // Walking out right after arriving does nothing: the doors stay open and no panel opens.
    DoorVolume(2)->OnInteractExit();
    DoorVolume(2)->OnInteractEnter();
    Run(Elevator::kPanelDelay + 0.2);
    EXPECT_FALSE(ui->IsShown());
    EXPECT_TRUE(Joystick() && !Joystick()->joystickClosed);
    // Through the reset volume and back in, the panel opens again.
    ResetVolume(2)->OnInteractEnter();
    EXPECT_FALSE(manager->elevatorUsed);
    Enter(2);
    EXPECT_TRUE(ui->IsShown());
}

TEST_F(ElevatorTest, ASecondRequestWhileTheScreenIsDarkIsIgnored) {
    Open();
    Build(0);
    Build(2);
    Build(3);
    Enter(0);
    // Goes to the manager directly, because the panel would not offer a second press during the
    // ride. The 0.2 s must stay shorter than the ride, or the second request would count as a new
    // one.
    manager->MoveToAnotherFloor(2);
    Run(0.2);
    manager->MoveToAnotherFloor(3);
    Run(2 * FadeTime() + 0.5);
    // The height tells which request won: had the second replaced the first, the porter would
    // stand at storey 3's ground object.
    EXPECT_NEAR(Porter()->transform()->position().y, Must(Stop(2)->groundObj.get())->position().y, 0.05f);
}

// Storey 7 has a stop in the scene, but the manager does not know it while the storey is closed.
// The refusal must leave the porter exactly where it was, hence the comparison without tolerance.
TEST_F(ElevatorTest, ARideToAStoreyWithoutARegisteredStopIsRefused) {
    Open();
    Build(0);
    const Vector3 before = Porter()->transform()->position();
    manager->MoveToAnotherFloor(7);  // storey 7 is not built
    Run(2 * FadeTime() + 0.5);
    EXPECT_FALSE(manager->elevatorUsed);
    EXPECT_EQ(Porter()->transform()->position(), before);
}

TEST_F(ElevatorTest, TheDoorsWaitForTheLastOneInTheCabin) {
    Open();
    Build(0);
    Elevator* stop = Stop(0);
    DoorVolume(0)->OnInteractEnter();
    Run(0.2);
    Must(ui->exitButton.get())->onClick.Invoke();
    // The count is set by hand in place of a real guest. It has to be above zero before the exit
    // call, which would otherwise let the doors close at once.
    Cabin(0)->contactCount = 1;  // a guest still in the cabin
    DoorVolume(0)->OnInteractExit();
    Run(1.0);
    EXPECT_NEAR(Door(0)->localPosition().x, stop->openLeftDoorPos.x, 1e-4f);
    Cabin(0)->contactCount = 0;
    // No second exit call is made: the stop keeps watching the count by itself and closes the
    // doors when it reaches zero.
    Run(Elevator::kDoorTime + 0.05);
    EXPECT_NEAR(Door(0)->localPosition().x, stop->defaultLeftDoorPos.x, 1e-4f);
}

// Guests that follow the porter: a Guest with its agent, standing near the lobby's stop.
class ElevatorGuestTest : public ElevatorTest {
protected:
    // Puts a guest where a collected one would be: on the lobby's layer and in the manager's list
    // of guests that follow the porter. The agent is added before the Guest, so it is already
    // there when the guest is set up.
    GamePlay::Guests::Guest* AddFollower(Vector3 at) {
        GameObject* go = world.CreateGameObject("Guest " + std::to_string(guests.size()));
        go->transform()->setPosition(at);
        go->setLayer(StoreyLayers::LayerOf(0));
        go->AddComponent<GamePlay::Guests::GuestAgent>();
        auto* guest = go->AddComponent<GamePlay::Guests::Guest>();
        Must(GamePlay::Guests::GuestManager::Instance())->guestsCollectedByPlayers.emplace_back(guest);
        guests.push_back(guest);
        return guest;
    }
    std::vector<GamePlay::Guests::Guest*> guests;
};

TEST_F(ElevatorGuestTest, FollowersStillWalkingToTheCabinArriveWithThePorterAndFollowAgain) {
    Open();
    Build(0);
    Build(2);
    const Vector3 cabin0 = Must(Stop(0)->groundObj.get())->position();
    // One guest beside the stop, one still far across the lobby when the ride is asked for.
    AddFollower(cabin0 + Vector3{1, 0, -3});
    // About 14.4 units from the cabin (12 across, 8 back), so this guest covers the case of a
    // follower who has a long way to go when the fade begins.
    AddFollower(cabin0 + Vector3{12, 0, -8});
    Enter(0);
    Press(2);
    // Checked right after the press, with no frame in between: the request itself must send the
    // guests to the cabin. Targets spread to both sides in x, but in z only from the ground object
    // inwards, up to kGatherDepth.
    for (auto* g : guests) {
        const Vector3 target = Must(g->GuestAgent())->TargetPos;
        EXPECT_LE(std::abs(target.x - cabin0.x), ElevatorManager::kGatherSpreadX + 1e-4f);
        EXPECT_GE(target.z - cabin0.z, 0.0f);
        EXPECT_LE(target.z - cabin0.z, ElevatorManager::kGatherDepth + 1e-4f);
        EXPECT_FLOAT_EQ(Must(g->GuestAgent())->AgentSpeed, ElevatorManager::kGatherSpeed);
    }
    Run(2 * FadeTime() + 0.5);
    const Vector3 cabin2 = Must(Stop(2)->groundObj.get())->position();
    // On arrival the guests stand in a different box, between kArrivalNear and kArrivalFar, and
    // must have changed layer with the porter. The gathering speed and target are temporary, so
    // following the porter at kFollowSpeed has to be restored.
    for (auto* g : guests) {
        const Vector3 at = g->transform()->position();
        EXPECT_LE(std::abs(at.x - cabin2.x), ElevatorManager::kArrivalSpreadX + 0.05f)
            << g->gameObject()->name();
        EXPECT_GE(at.z - cabin2.z, ElevatorManager::kArrivalNear - 0.05f);
        EXPECT_LE(at.z - cabin2.z, ElevatorManager::kArrivalFar + 0.05f);
        EXPECT_EQ(g->gameObject()->layer(), StoreyLayers::LayerOf(2));
        EXPECT_EQ(Must(g->GuestAgent())->FollowTarget.get(), Porter()->transform());
        EXPECT_FLOAT_EQ(Must(g->GuestAgent())->AgentSpeed, ElevatorManager::kFollowSpeed);
    }
}

TEST(ElevatorPanelScroll, FollowsTheStoreyLinearlyAboveTheSeventh) {
    // Up to storey 7 the position stays at 512. Storey 13 is half of 26 and gives the middle of
    // the range, 512 - 2347 / 2 = -661.5, so the line is measured from storey 0 and not from 7.
    // Storey 40 lies past the top and is held at the value of 26.
    struct Case {
        int floor;
        float position;
    } cases[] = {{0, 512.0f}, {3, 512.0f}, {7, 512.0f}, {13, -661.5f}, {26, -1835.0f}, {40, -1835.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ElevatorUI::ScrollPosition(c.floor, 26), c.position) << c.floor;
}

TEST_F(ElevatorTest, ThePanelListsAll26StoreysAndScrollsToTheCurrentOne) {
    Open();
    ASSERT_EQ(ui->ElevatorUIFloors().size(), 26u);
    for (int n = 0; n < 26; ++n) {
        ElevatorUIFloor* button = Button(n);
        ASSERT_NE(button, nullptr) << n;
        EXPECT_EQ(button->EventId(), "OpenFloorWithUI_" + std::to_string(n));
        EXPECT_EQ(button->isFloorUnlocked, n <= 1) << n;
    }
    Engine::ScrollColumn* column = Must(ui->floorsColumn.get());
    ASSERT_GT(column->maxScrollOffset(), 0.0f);
    // On the lobby the column shows its bottom (the lobby), on storey 25 nearly its top.
    ui->Display();
    EXPECT_NEAR(column->scrollOffset(), column->maxScrollOffset(), 0.5f);
    ui->Hide();
    // The column lists the built storeys: with all of them built it reaches the top one.
    for (int n = 2; n < 26; ++n) Button(n)->SetExisted();
    Must(FloorManager::Instance())->currentFloor = 25;
    ui->Display();
    EXPECT_LT(column->scrollOffset(), column->maxScrollOffset() * 0.05f);
    ui->Hide();
}

TEST_F(ElevatorTest, PressingTheCurrentOrAnUnbuiltStoreyOnlyShakes) {
    // Storey 3's site is open (its selector's key says so after a restart) but nothing is
    // built there: without a stop it is as unbuilt as storey 9, video or not.
    Zember::Ostrin::PlayerPrefKeys::SetBool(Zember::Ostrin::PlayerPrefKeys::Key::FloorIsUnlocked(3), true);
    Open();
    Build(0);
    Run(2.0);  // a video is ready
    Enter(0);
    for (int n : {0, 9, 3}) {
        Press(n);
        EXPECT_FALSE(RwManager::isRwWatching) << n;
        EXPECT_FALSE(manager->IsRiding()) << n;
        EXPECT_TRUE(ui->IsShown()) << n;
    }
}

// A built storey whose stop is still locked: the panel asks for a video under its own id.
class ElevatorVideoTest : public ElevatorTest,
                          public ::testing::WithParamInterface<Engine::AdNetwork::RewardedOutcome> {};

TEST_P(ElevatorVideoTest, AnUnfinishedVideoLeavesTheButtonAsItWas) {
    Open();
    Build(0);
    // Opens the floor without unlocking the stop, unlike Build, which does both; this is the state
    // in which the panel offers a video.
    FloorOf(2)->OpenFloor();
    Run(2.0);  // the network has a video ready
    Enter(0);
    Press(2);
    // Fatal on purpose: without a running video, EndShowing below would have nothing to end and
    // the remaining checks would pass for the wrong reason.
    ASSERT_TRUE(RwManager::isRwWatching);
    Run(0.5);
    Engine::AdNetwork::Instance().EndShowing(GetParam());
    Run(0.1);
    EXPECT_FALSE(Stop(2)->enabled());
    EXPECT_FALSE(Button(2)->isElevatorOpened);
    EXPECT_TRUE(Must(Button(2)->rewardedImage.get())->activeSelf());
    EXPECT_FALSE(manager->IsRiding());
    EXPECT_TRUE(ui->IsShown());
    EXPECT_EQ(EventCount("elevator_unlocked"), 0);
}

// Runs the test above once per outcome, since a skipped and a failed video must both leave the
// stop locked.
INSTANTIATE_TEST_SUITE_P(SkippedAndFailed, ElevatorVideoTest,
                         ::testing::Values(Engine::AdNetwork::RewardedOutcome::Skipped,
                                           Engine::AdNetwork::RewardedOutcome::Failed));

TEST_F(ElevatorTest, AFinishedVideoFromThePanelUnlocksTheStopAndRidesThere) {
    Open();
    Build(0);
    FloorOf(2)->OpenFloor();
    Run(2.0);
    Enter(0);
    Press(2);
    ASSERT_TRUE(RwManager::isRwWatching);
    Engine::AdNetwork::Instance().EndShowing(Engine::AdNetwork::RewardedOutcome::Finished);
    // Three frames are enough for the reward to arrive, but far too few for the ride, so the
    // checks below see the unlocked stop while IsRiding is still true.
    Run(0.05);
    EXPECT_TRUE(Stop(2)->enabled());
    EXPECT_TRUE(Must(Stop(2)->triggers.get())->activeSelf());
    EXPECT_TRUE(Button(2)->isElevatorOpened);
    EXPECT_FALSE(Must(Button(2)->rewardedImage.get())->activeSelf());
    EXPECT_TRUE(manager->IsRiding());
    // Only the panel's event: the stop itself does not report "fromFloor".
    ASSERT_EQ(EventCount("elevator_unlocked"), 1);
    // std::get throws if the parameter holds another type, so the loop checks the types of the
    // reported values along with their content.
    for (const auto& e : Engine::PublisherSdk::Events())
        if (e.name == "elevator_unlocked") {
            EXPECT_EQ(std::get<std::string>(*e.params.Find("fromFloor")), "fromUI");
            EXPECT_EQ(std::get<int>(*e.params.Find("floorNumber")), 2);
        }
    Run(2 * FadeTime() + 0.5);
    EXPECT_NEAR(Porter()->transform()->position().y, Must(Stop(2)->groundObj.get())->position().y, 0.05f);
}

TEST_F(ElevatorTest, UnlockingAtTheStopReportsFromFloor) {
    Open();
    // CoolUnlock is the unlock that reports an event. InstantUnlock, which Build uses, stays
    // silent, as the video tests show by counting none after Build(0).
    Stop(0)->CoolUnlock();
    ASSERT_EQ(EventCount("elevator_unlocked"), 1);
    for (const auto& e : Engine::PublisherSdk::Events())
        if (e.name == "elevator_unlocked") {
            EXPECT_EQ(std::get<std::string>(*e.params.Find("fromFloor")), "fromFloor");
            EXPECT_EQ(std::get<int>(*e.params.Find("floorNumber")), 0);
        }
    EXPECT_TRUE(Button(0)->isElevatorOpened);
}

// The stops are part of the building: a level without elevators still has their doors and
// shafts (solid, cut out of the navigation floor), only nothing works them.
using ElevatorStops = Testing::HotelFixture;

TEST_F(ElevatorStops, StandWithoutTheElevatorsSectionButNothingWorksThem) {
    level.elevators = {};
    HotelFrame hotel;
    Open([&] {
        hotel = BuildHotelStructure(world, level);
        BuildElevators(world, level, hotel);
    });
    for (const HotelFrame::Storey& storey : hotel.storeys) {
        Engine::Transform* stop = Must(storey.root.get())->transform()->Find("Elevator");
        ASSERT_NE(stop, nullptr) << storey.number;
        EXPECT_EQ(stop->gameObject()->layer(), storey.layer);
        EXPECT_NE(stop->Find("Shaft/Shaft Side"), nullptr) << storey.number;
        EXPECT_EQ(stop->gameObject()->GetComponent<Elevator>(), nullptr);
        for (const auto* floor : storey.Floors()) EXPECT_EQ(floor->elevator.get(), stop->gameObject());
    }
    EXPECT_NE(world.Find("ElevatorFloor"), nullptr);
    EXPECT_EQ(ElevatorManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Halcyra::Level
