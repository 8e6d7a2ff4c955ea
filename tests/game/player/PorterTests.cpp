/*
 * Puts a porter with all his components into a small world and steers him with injected touches,
 * so that joystick, input controller, movement and animation are tested as one chain. A test
 * presses and drags a finger, steps the world in 0.02 s frames and compares positions, events or
 * the animator's Speed value. Walk packs that sequence into one call; tests about holding,
 * cancelling or locking inject the touches themselves, because they need to act while the finger
 * is down. The joystick's cancel flag and the level start event are static, so they must not carry
 * over from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/scenes/LevelManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/core/IInteractable.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTriggerHandler.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Counts the calls it receives, so a zone that is entered twice or missed altogether shows up as a
// wrong number.
struct Zone : Engine::Component, IInteractable {
    int enters = 0, exits = 0;
    void OnInteractEnter() override { ++enters; }
    void OnInteractExit() override { ++exits; }
};

// A porter standing on a 40 × 40 slab, a joystick at (100, 100) with a 100 px radius,
// and a main camera pitched 45° down, looking along +Z.
class PorterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so a cancel left over from an earlier test would otherwise keep this porter from
        // moving.
        VariableJoystick::_inputCancel = false;

        auto* ground = Engine::GameObject::Create("Ground");
        // The slab is 1 thick and centred at -0.5, which puts its top at height 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->setSize({40, 1, 40});

        auto* cam = Engine::GameObject::Create("Main Camera");
        cam->setTag(Engine::Camera::kMainCameraTag);
        cam->AddComponent<Engine::Camera>();
        cam->transform()->setRotation(Engine::Quaternion::Euler(45, 0, 0));
        cam->transform()->setPosition({0, 10, -10});

        auto* js = Engine::GameObject::Create("Joystick");
        joystick = js->AddComponent<VariableJoystick>();
        joystick->settings.restPosition = {100, 100};
        joystick->settings.baseRadius = 100;

        porter = Engine::GameObject::Create("Player");
        porter->transform()->setPosition({0, 1.0f, 0});
        controller = porter->AddComponent<Engine::CharacterController>();
        movement = porter->AddComponent<PlayerMovement>();
        porter->AddComponent<PlayerInputController>();
        porter->AddComponent<PlayerTriggerHandler>();
        porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
        player = porter->AddComponent<Player>();
        auto* model = Engine::GameObject::Create("Model", porter->transform());
        animator = model->AddComponent<Engine::Animator>();
        model->AddComponent<Agents::CharacterAnimationController>()->characterType =
            Agents::CharacterType::Player;
        movement->playerModel = model->transform();
        world.RunFrames(10);  // settle on the ground
    }

    float SpeedParameter() const { return animator->GetFloat("Speed"); }
    // Drops the height, so settling or falling does not count as walked distance.
    Vector3 Flat(Vector3 v) const { return {v.x, 0, v.z}; }

    // Holds the stick at `offset` (px from the base) for `seconds`; returns the walked distance.
    float Walk(Vector2 offset, double seconds) {
        // The result is the straight line between start and end, not the length of the path.
        const Vector3 start = porter->transform()->position();
        // The finger lands on the joystick's rest position, so `offset` is the full deflection:
        // 100 px over a radius of 100 px is 1.0.
        injector.TouchDown(0, {100, 100});
        injector.TouchMove(0, Vector2{100, 100} + offset);
        world.RunFor(seconds);
        injector.TouchUp(0, Vector2{100, 100} + offset);
        // One more frame lets the release arrive, so the next Walk starts with a fresh press.
        world.Step();
        return (Flat(porter->transform()->position()) - Flat(start)).Magnitude();
    }

    // Declared before the injector, whose initialiser needs a world that already exists.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.02)};
    Engine::InputInjector injector{Engine::Input::For(world)};
    Engine::GameObject* porter = nullptr;
    PlayerMovement* movement = nullptr;
    Engine::CharacterController* controller = nullptr;
    Player* player = nullptr;
    VariableJoystick* joystick = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(PorterTest, WalkSpeedFollowsTheCameraPitch) {
    // Straight up under a 45° pitch walks at cos 45° × 5; sideways at the full 5.
    EXPECT_NEAR(Walk({0, 100}, 1.0), 5.0f * std::cos(3.14159265f / 4), 0.25f);
    // Starts where the first walk ended. About 3.5 forward and 5 sideways stay well within the 20
    // units from the slab's centre to its edge, so the porter is still grounded.
    EXPECT_NEAR(Walk({100, 0}, 1.0), 5.0f, 0.25f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(PorterTest, FirstTouchStartsTheLevelOnce) {
    int starts = 0;
    int owner = 0;
    Zember::Ostrin::SceneManagement::LevelManager::LevelStart.Add(&owner, [&] { ++starts; });
    Walk({0, 50}, 0.1);
    Walk({0, 50}, 0.1);
    // The event is static and the listener refers to a local counter, so it has to be removed
    // before the test returns.
    Zember::Ostrin::SceneManagement::LevelManager::LevelStart.Remove(&owner);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(player->PlayerInputController()->gameStarted());
}

TEST_F(PorterTest, ClosedJoystickIgnoresTouches) {
    int downs = 0;
    joystick->OnPointerDownEvent.Add(this, [&] { ++downs; });
    joystick->SetJoystickActive(false);
    // The whole touch, press, drag and release, falls into the closed time.
    EXPECT_FLOAT_EQ(Walk({0, 100}, 0.5), 0.0f);
    EXPECT_EQ(downs, 0);
    EXPECT_FLOAT_EQ(SpeedParameter(), 0.0f);
    EXPECT_FALSE(joystick->graphicShown());
    joystick->SetJoystickActive(true);
    // Half a second at about 3.5 units per second gives some 1.8 units, so 1.0 leaves room for the
    // start of the walk.
    EXPECT_GT(Walk({0, 100}, 0.5), 1.0f);
    // Exactly one: the press made while the joystick was closed is not delivered afterwards.
    EXPECT_EQ(downs, 1);
}

// A finger that lands while the joystick is closed (an interstitial's first seconds) and is
// still down when it opens steers at once, held still or not, from where it landed.
class HeldThroughTheLockTest : public PorterTest, public ::testing::WithParamInterface<JoystickType> {};

TEST_P(HeldThroughTheLockTest, SteersOnceTheLockEnds) {
    joystick->SetMode(GetParam());
    int downs = 0;
    joystick->OnPointerDownEvent.Add(this, [&] { ++downs; });
    joystick->SetJoystickActive(false);
    const Vector3 start = porter->transform()->position();
    injector.TouchDown(0, {100, 100});
    // Gives the landing a frame of its own, so the start point and the drag are not merged into
    // one.
    world.Step();
    injector.TouchMove(0, {200, 100});
    world.RunFor(0.5);
    EXPECT_NEAR((Flat(porter->transform()->position()) - Flat(start)).Magnitude(), 0.0f, 1e-4f);
    joystick->SetJoystickActive(true);  // the finger stays where it is: no drag follows
    world.RunFor(0.5);
    // Measured from the landing point: (200 - 100) px over a radius of 100 px is 1.0.
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 0.01f);
    EXPECT_GT(porter->transform()->position().x - start.x, 1.0f);
    EXPECT_EQ(downs, 1) << "the touch counts as the first touch";
    injector.TouchUp(0, {200, 100});
    world.Step();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.0f);
}

// The finger lands on the rest position, so a fixed and a floating base lie at the same point and
// both modes must give the same values.
INSTANTIATE_TEST_SUITE_P(EveryMode, HeldThroughTheLockTest,
                         ::testing::Values(JoystickType::Fixed, JoystickType::Floating));

// The counterpart to the held finger: the release also happens during the lock, so opening the
// joystick must not bring back a touch that is already over.
TEST_F(PorterTest, AFingerLiftedDuringTheLockLeavesNothingBehind) {
    joystick->SetJoystickActive(false);
    injector.TouchDown(0, {100, 100});
    injector.TouchMove(0, {200, 100});
    world.Step();
    injector.TouchUp(0, {200, 100});
    world.Step();
    joystick->SetJoystickActive(true);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_FALSE(joystick->isPressed());
}

TEST_F(PorterTest, TinyDeflectionMovesButIsNotMoving) {
    const Vector3 start = porter->transform()->position();
    injector.TouchDown(0, {100, 100});
    injector.TouchMove(0, {105, 100});  // 0.05 of the radius
    world.RunFrames(5);
    // IsMoving has a threshold above 0.05, so false does not mean that the porter stands still.
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_GT((Flat(porter->transform()->position()) - Flat(start)).Magnitude(), 0.0f);
}

TEST_F(PorterTest, CancelStopsTheDragUntilTheFingerLifts) {
    injector.TouchDown(0, {100, 100});
    injector.TouchMove(0, {200, 100});
    world.RunFrames(5);
    VariableJoystick::CancelInput();
    // The finger is held still: no drag event follows the cancel, yet the porter stops at once.
    const Vector3 stopped = porter->transform()->position();
    world.RunFrames(5);
    EXPECT_NEAR((Flat(porter->transform()->position()) - Flat(stopped)).Magnitude(), 0.0f, 1e-4f);
    // A drag event after the cancel, from the same finger: it must not start the movement again.
    injector.TouchMove(0, {200, 100});
    world.RunFrames(5);
    EXPECT_NEAR((Flat(porter->transform()->position()) - Flat(stopped)).Magnitude(), 0.0f, 1e-4f);
    injector.TouchUp(0, {200, 100});
    world.Step();
    // Lifting the finger clears the flag, which makes the next press count again.
    EXPECT_FALSE(VariableJoystick::_inputCancel);
    EXPECT_GT(Walk({100, 0}, 0.5), 1.0f);
}

TEST_F(PorterTest, ZonesHearEnterAndExitOnlyOnTheColliderObject) {
    // A trigger box of 2 × 2 × 2 with its Zone on the same object, the arrangement in which the
    // zone is notified.
    auto makeZone = [&](const char* name, Vector3 at) {
        auto* go = Engine::GameObject::Create(name);
        go->transform()->setPosition(at);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->setSize({2, 2, 2});
        box->setIsTrigger(true);
        return go->AddComponent<Zone>();
    };
    // The boxes overlap: A spans x from 2 to 4 and B from 2.5 to 4.5, so a porter at 3.2 stands in
    // both and each must hear of it.
    Zone* a = makeZone("A", {3, 1, 0});
    Zone* b = makeZone("B", {3.5f, 1, 0});
    auto* parent = Engine::GameObject::Create("Parent");
    Zone* onParent = parent->AddComponent<Zone>();
    auto* child = Engine::GameObject::Create("Child", parent->transform());
    child->transform()->setPosition({-3, 1, 0});
    auto* childBox = child->AddComponent<Engine::BoxCollider>();
    childBox->setSize({2, 2, 2});
    childBox->setIsTrigger(true);

    movement->SetPosition({3.2f, 1, 0});
    world.RunFrames(2);
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(b->enters, 1);
    // One jump leaves both zones and lands in the child's box. The Zone sits on the parent there,
    // and the parent is not searched.
    movement->SetPosition({-3, 1, 0});
    world.RunFrames(2);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->exits, 1);
    EXPECT_EQ(onParent->enters, 0);
}

TEST_F(PorterTest, SetPositionTeleportsEvenIntoGeometry) {
    auto* wall = Engine::GameObject::Create("Wall");
    wall->transform()->setPosition({10, 1, 0});
    wall->AddComponent<Engine::BoxCollider>()->setSize({1, 4, 10});
    movement->SetPosition({10, 1, 0});
    // Compared exactly and before any frame runs, so even a small push out of the wall would fail.
    EXPECT_EQ(porter->transform()->position(), (Vector3{10, 1, 0}));
    // The controller must be switched on after the jump, or the porter could not be moved any
    // more.
    EXPECT_TRUE(controller->enabled());
}

TEST_F(PorterTest, GravityModesFallDifferently) {
    struct Case {
        GravityMode mode;
        bool accelerates;
    };
    for (const Case& c : {Case{GravityMode::Force, true}, Case{GravityMode::Speed, false}}) {
        movement->gravityMode = c.mode;
        // The slab ends at z = 20, so nothing below stops the fall.
        movement->SetPosition({0, 30, 30});  // off the slab's edge, high up
        world.Step();
        const float y0 = porter->transform()->position().y;
        world.Step();
        const float y1 = porter->transform()->position().y;
        world.Step();
        const float y2 = porter->transform()->position().y;
        // Three heights give two drops of one frame each: they grow under Force and stay equal
        // under Speed.
        const float first = y0 - y1, second = y1 - y2;
        if (c.accelerates)
            EXPECT_GT(second, first + 1e-4f);
        else
            EXPECT_NEAR(second, first, 1e-4f);
        // A porter hanging in the air would also have two equal drops, so the first must be a real
        // one.
        EXPECT_GT(first, 0.0f);
    }
}

}  // namespace
}  // namespace Halcyra::GamePlay
