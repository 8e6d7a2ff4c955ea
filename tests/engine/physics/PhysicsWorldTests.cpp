/*
 * Builds small worlds of boxes, balls and characters, runs them frame by frame and compares the
 * trigger messages heard with exact lists, order included. Recorder components write lines such as
 * "zone enter Ball" (listener, event, other object) into the fixture's log. Step() runs a frame
 * and hands over the log, while Take() hands it over without a frame, which separates what an
 * action reports at once from what the next step finds. The closing test leaves the log aside and
 * compares the world's contacts with a direct overlap test of each mover against each zone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace Engine {
namespace {

using namespace PhysicsTest;
using Log = std::vector<std::string>;

// Each test gets a fresh world and log. Members are destroyed in reverse order, so log goes before
// world; ending a world must therefore write nothing to it, which EndingTheWorldReportsNothing
// checks.
class TriggerTest : public ::testing::Test {
protected:
    // The recorder sits on the collider's own object, not on the collider, so disabling just the
    // collider leaves it listening. It is handed the address of log, which must outlive it while
    // messages can still come.
    Recorder* Listen(Component* c, const std::string& tag) {
        return c->gameObject()->AddComponent<Recorder>(&log, tag);
    }
    /// One frame; returns what it reported and clears the log.
    Log Step() {
        world.Step();
        return Take();
    }
    // The swap leaves log empty, so no line is handed out twice. Use it straight after an action
    // between frames; Step() would mix the action's own reports with those of the next frame.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    PhysicsWorld& physics() { return PhysicsWorld::Of(world); }

    World world;
    Log log;
};

// A 0.5-radius ball crosses a 2-unit zone in 0.5 steps: it touches from x = -1.5 (k = 7,
// touching counts) and has left at x = 2 (k = 14).
TEST_F(TriggerTest, EnterAndExitOncePerOverlapOnBothSides) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = MakeSphere("Ball", {-5, 0, 0}, 0.5f);
    Listen(zone, "zone");
    Listen(ball, "ball");
    std::vector<std::pair<int, std::string>> seen;
    for (int k = 0; k <= 20; ++k) {
        // Multiples of 0.5 are exact in float, so touching can be tested as plain equality. At k =
        // 13 the ball is at x = 1.5 with its left side at 1, still on the zone's face, hence the
        // exit only at k = 14.
        ball->transform()->setPosition({-5 + 0.5f * k, 0, 0});
        for (auto& line : Step()) seen.emplace_back(k, line);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {7, "zone enter Ball"}, {7, "ball enter Zone"}, {14, "zone exit Ball"}, {14, "ball exit Zone"}};
    EXPECT_EQ(seen, expected);
}

// Zone A spans x in [-1, 1], zone B [0.5, 2.5]; a 0.25 ball moving 0.25 per frame from -2
// touches A from -1.25 to 1.25 and B from 0.25 to 2.75.
TEST_F(TriggerTest, OverlappingZonesEachReportTheirOwnEnterAndExit) {
    Listen(MakeBox("A", {0, 0, 0}, {2, 2, 2}, true), "zone");
    Listen(MakeBox("B", {1.5f, 0, 0}, {2, 2, 2}, true), "zone");
    auto* ball = MakeSphere("Ball", {-2, 0, 0}, 0.25f);
    Listen(ball, "ball");
    // Both zones listen under the tag "zone", so the ball's line, which names the zone, tells them
    // apart. The positions are multiples of 0.25 and exact, which lets the floats be compared with
    // ==. An exit shows one frame after the last touch: A is last touched at 1.25 and left at 1.5.
    std::vector<std::pair<float, std::string>> seen;
    for (int k = 0; k <= 24; ++k) {
        const float x = -2 + 0.25f * k;
        ball->transform()->setPosition({x, 0, 0});
        for (auto& line : Step()) seen.emplace_back(x, line);
    }
    const std::vector<std::pair<float, std::string>> expected = {
        {-1.25f, "zone enter Ball"}, {-1.25f, "ball enter A"}, {0.25f, "zone enter Ball"},
        {0.25f, "ball enter B"},     {1.5f, "zone exit Ball"}, {1.5f, "ball exit A"},
        {3.0f, "zone exit Ball"},    {3.0f, "ball exit B"}};
    EXPECT_EQ(seen, expected);
}

// Callbacks go to the collider's own object and to its body's object, nobody else.
TEST_F(TriggerTest, CallbacksReachTheColliderObjectAndItsBodyOnly) {
    struct Case {
        const char* name;
        bool zoneRootHasBody;
        bool ballRootHasBody;
        Log expected;
    };
    const Case cases[] = {
        {"no bodies on the parents", false, false, {"zoneVolume enter Ball", "ball enter Volume"}},
        {"zone parent holds the body",
         true,
         false,
         {"zoneVolume enter Ball", "zoneRoot enter Ball", "ball enter Volume"}},
        {"ball parent holds the body",
         false,
         true,
         {"zoneVolume enter Ball", "ball enter Volume", "ballRoot enter Volume"}},
    };
    for (const auto& c : cases) {
        // GameObject::Create is given no world; the objects made after w are the ones w steps, so
        // w has to be constructed first. A new world per case also keeps objects of one row out of
        // the next.
        World w;
        GameObject* zoneRoot = GameObject::Create("ZoneRoot");
        if (c.zoneRootHasBody) zoneRoot->AddComponent<Rigidbody>();
        zoneRoot->AddComponent<Recorder>(&log, "zoneRoot");
        auto* volume = MakeBox("Volume", {0, 0, 0}, {2, 2, 2}, true, {}, zoneRoot->transform());
        Listen(volume, "zoneVolume");
        // This recorder's tag is in none of the expected lists, so a message delivered to a
        // disabled component would fail all three cases.
        volume->gameObject()->AddComponent<Recorder>(&log, "disabled")->setEnabled(false);

        GameObject* ballRoot = GameObject::Create("BallRoot");
        ballRoot->transform()->setPosition({0.5f, 0, 0});
        if (c.ballRootHasBody) ballRoot->AddComponent<Rigidbody>();
        ballRoot->AddComponent<Recorder>(&log, "ballRoot");
        // The ball carries its own body unless the root holds one. With its own body, the
        // collider's object and the body's object are the same and must hear the enter once, not
        // twice, while ballRoot stays silent.
        auto* ball = MakeSphere("Ball", {0.5f, 0, 0}, 0.5f, !c.ballRootHasBody, ballRoot->transform());
        Listen(ball, "ball");
        w.Step();
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

// Ways to end a contact from the ball's side or the zone's side. They differ in who is still able
// to listen and in whether the exit comes at once or with the next frame.
enum class Removal {
    DisableBall,
    DeactivateBall,
    DestroyBall,
    DestroyBallColliderOnly,
    DestroyBallInFrame,
    DisableAndEnableBall,
    DisableZone,
    DestroyZone,
};

struct RemovalCase {
    const char* name;
    Removal action;
    Log atOnce;     ///< Reported by the action itself (between frames).
    Log nextFrame;  ///< Reported by the following frame.
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

// Starts from an established contact, applies one action between frames, then checks the action's
// own reports, the next frame's, and a further quiet frame.
TEST_P(TriggerRemovalTest, ContactsInsideAVolumeEndCleanly) {
    const RemovalCase& c = GetParam();
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    Listen(zone, "zone");
    Listen(ball, "ball");
    ASSERT_EQ(Step(), (Log{"zone enter Ball", "ball enter Zone"}));
    switch (c.action) {
        case Removal::DisableBall:
            ball->setEnabled(false);
            break;
        case Removal::DeactivateBall:
            ball->gameObject()->SetActive(false);
            break;
        case Removal::DestroyBall:
            world.Destroy(ball->gameObject());
            break;
        case Removal::DestroyBallColliderOnly:
            world.Destroy(ball);
            break;
        case Removal::DestroyBallInFrame: {
            GameObject* target = ball->gameObject();
            // The posted call runs during the next Step(), so the object is destroyed inside a
            // frame: atOnce stays empty and the zone's exit appears in nextFrame, unlike
            // DestroyBall, which reports before any frame runs.
            world.Post([this, target] { world.Destroy(target); });
            break;
        }
        case Removal::DisableAndEnableBall:
            // No step runs between the two calls, so the next one finds the pair touching as
            // before and reports neither an exit nor a second enter.
            ball->setEnabled(false);
            ball->setEnabled(true);
            break;
        case Removal::DisableZone:
            zone->setEnabled(false);
            break;
        case Removal::DestroyZone:
            world.Destroy(zone->gameObject());
            break;
    }
    EXPECT_EQ(Take(), c.atOnce);
    EXPECT_EQ(Step(), c.nextFrame);
    EXPECT_EQ(Step(), Log{});  // nothing is reported twice
    // A quiet log does not prove that the contact was dropped, so the stored count is checked too.
    // It stays at 1 only where the ball was enabled again.
    EXPECT_EQ(physics().contactCount(), c.action == Removal::DisableAndEnableBall ? 1 : 0);
}

// The lambda at the end turns each row's name into part of the test name. GoogleTest accepts only
// letters, digits and underscores there, and names must be unique, so write no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Removals, TriggerRemovalTest,
    ::testing::Values(
        // Disabling only the collider leaves the object's other components listening.
        RemovalCase{"DisableBall", Removal::DisableBall, {}, {"zone exit Ball", "ball exit Zone"}},
        RemovalCase{"DeactivateBall", Removal::DeactivateBall, {}, {"zone exit Ball"}},
        // A destroyed object hears nothing; the survivor hears the exit before the object is freed.
        RemovalCase{"DestroyBall", Removal::DestroyBall, {"zone exit Ball"}, {}},
        RemovalCase{"DestroyBallColliderOnly",
                    Removal::DestroyBallColliderOnly,
                    {"zone exit Ball", "ball exit Zone"},
                    {}},
        RemovalCase{"DestroyBallInFrame", Removal::DestroyBallInFrame, {}, {"zone exit Ball"}},
        RemovalCase{"DisableAndEnableBall", Removal::DisableAndEnableBall, {}, {}},
        RemovalCase{"DisableZone", Removal::DisableZone, {}, {"zone exit Ball", "ball exit Zone"}},
        RemovalCase{"DestroyZone", Removal::DestroyZone, {"ball exit Zone"}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The zone is made by the "Level" callback and goes away with that scene. Its destruction reports
// during LoadScene, so Take() finds the ball's exit without another frame.
TEST_F(TriggerTest, UnloadingAZoneSceneTellsOnlyTheSurvivors) {
    world.RegisterScene("Level", [this](Scene&) {
        Listen(MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true), "zone");
    });
    world.RegisterScene("Lobby", [](Scene&) {});
    world.LoadScene("Level");
    auto* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    // Without this the ball would be unloaded along with the zone and nobody would be left to hear
    // the exit. It must come before the second LoadScene.
    world.DontDestroyOnLoad(ball->gameObject());
    Listen(ball, "ball");
    ASSERT_EQ(Step(), (Log{"zone enter Ball", "ball enter Zone"}));
    world.LoadScene("Lobby");
    EXPECT_EQ(Take(), Log{"ball exit Zone"});
    EXPECT_EQ(physics().contactCount(), 0);
}

TEST_F(TriggerTest, EndingTheWorldReportsNothing) {
    // Made after the fixture's world, so the objects below belong to it. They write to the
    // fixture's log, which is still there to be read once this world has been destroyed.
    auto ending = std::make_unique<World>();
    Listen(MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true), "zone");
    Listen(MakeSphere("Ball", {0, 0, 0}, 0.5f), "ball");
    ending->Step();
    ASSERT_EQ(Take().size(), 2u);
    ending.reset();
    EXPECT_EQ(Take(), Log{});
}

// Here a step runs while the ball is inactive, so the contact really ends and a new one begins, in
// contrast to the DisableAndEnableBall case.
TEST_F(TriggerTest, ReenabledColliderStillInsideEntersAgain) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    Listen(zone, "zone");
    Step();
    ball->gameObject()->SetActive(false);
    EXPECT_EQ(Step(), Log{"zone exit Ball"});
    ball->gameObject()->SetActive(true);
    EXPECT_EQ(Step(), Log{"zone enter Ball"});
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsTouch) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    zone->gameObject()->setLayer(9);
    ball->gameObject()->setLayer(8);
    Listen(zone, "zone");
    // The matrix is symmetric: the pair is set as (8, 9) and read or cleared as (9, 8). Nothing
    // moves in this test, so the enters and exits below show that a change of the matrix alone
    // makes the next step look at the resting pair again.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Step(), Log{});
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_EQ(Step(), Log{"zone enter Ball"});
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_EQ(Step(), Log{"zone exit Ball"});
    ball->gameObject()->setLayer(10);  // a layer change is picked up like a move
    EXPECT_EQ(Step(), Log{"zone enter Ball"});

    LogCapture capture;
    // 32 is one past the last layer. The call is answered with a log message instead of a change,
    // and a query with a bad number returns false. The expected text holds the numbers 3 and 32,
    // so it is tied to the first call.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 3));
    EXPECT_EQ(capture.Count("Layer numbers must be in 0..31 (got 3, 32)"), 1);
}

// Zones are triggers and what enters them is solid; these are the pairs that never report.
TEST_F(TriggerTest, OnlyTriggerAgainstSolidPairsAreReported) {
    struct Case {
        const char* name;
        bool firstTrigger, secondTrigger;
        bool sameObject, sharedBody, withBodies;
        bool reported;
    };
    const Case cases[] = {
        {"solid with body in a zone", true, false, false, false, true, true},
        {"static geometry through a zone", true, false, false, false, false, true},
        {"two zones", true, true, false, false, true, false},
        {"two solids", false, false, false, false, true, false},
        {"zone and solid on one object", true, false, true, false, false, false},
        {"zone and solid under one body", true, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        World w;
        GameObject* root = GameObject::Create("Root");
        if (c.sharedBody) root->AddComponent<Rigidbody>();
        GameObject* a = GameObject::Create("First", root->transform());
        // A null parent puts the second object outside Root. Under a shared body both objects
        // become children of Root, whose Rigidbody then owns both colliders.
        GameObject* b =
            c.sameObject ? a : GameObject::Create("Second", c.sharedBody ? root->transform() : nullptr);
        if (c.withBodies) {
            a->AddComponent<Rigidbody>();
            // One object serves as both sides when sameObject is set; the check keeps it from
            // getting two bodies should a row ever combine that with withBodies.
            if (b != a) b->AddComponent<Rigidbody>();
        }
        // Both colliders keep their default size and place and so overlap in each row. Only the
        // trigger flags and the ownership of the colliders decide the result.
        auto* first = a->AddComponent<BoxCollider>();
        first->setIsTrigger(c.firstTrigger);
        auto* second = b->AddComponent<SphereCollider>();
        second->setIsTrigger(c.secondTrigger);
        a->AddComponent<Recorder>(&log, "first");
        w.Step();
        // The stored contact and the messages are checked separately, so a pair that is tracked
        // but not reported, or the reverse, fails.
        EXPECT_EQ(PhysicsWorld::Of(w).AreTouching(*first, *second), c.reported) << c.name;
        EXPECT_EQ(Take().empty(), !c.reported) << c.name;
    }
}

// The body a collider belongs to is cached; re-parenting and a new body must both be noticed.
TEST_F(TriggerTest, JoiningOneBodyEndsTheContact) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Listen(zone, "zone");
    auto* part = MakeSphere("Part", {0, 0, 0}, 0.5f, false);
    EXPECT_EQ(Step(), Log{"zone enter Part"});
    GameObject* cart = GameObject::Create("Cart");
    zone->transform()->SetParent(cart->transform());
    part->transform()->SetParent(cart->transform());
    EXPECT_EQ(Step(), Log{});  // still two bodiless colliders
    // Neither shape moves here. The new body on the common parent makes both colliders parts of
    // one body, and such pairs do not touch, so the step has to look up the owner again and end
    // the contact.
    cart->AddComponent<Rigidbody>();
    EXPECT_EQ(Step(), Log{"zone exit Part"});
}

TEST_F(TriggerTest, MovingZoneAndCharacterControllerArePickedUp) {
    GameObject* cabin = GameObject::Create("Cabin");
    auto* zone = MakeBox("CabinVolume", {0, 0, 0}, {2, 2, 2}, true, {}, cabin->transform());
    // The zone was placed at the origin under the cabin, so this carries it to x in [9, 11], away
    // from the porter.
    cabin->transform()->setPosition({10, 0, 0});
    Listen(zone, "zone");
    auto* porter = MakeCharacter("Porter", {0, -1, 0});
    Listen(porter, "porter");
    EXPECT_EQ(Step(), Log{});
    cabin->transform()->setPosition({0, 0, 0});  // the parent moves, the zone follows
    EXPECT_EQ(Step(), (Log{"zone enter Porter", "porter enter CabinVolume"}));
    porter->Move({0, 0, 5});  // a controller is a capsule collider like any other
    EXPECT_EQ(Step(), (Log{"zone exit Porter", "porter exit CabinVolume"}));
}

// A callback that destroys the other side or asks for another step must not disturb the step.
TEST_F(TriggerTest, CallbacksMayDestroyButNotReenterTheStep) {
    // Does the two most disruptive things from inside a callback: asks for a nested step and
    // destroys the object it was called about.
    struct Meddler : Component {
        World* world = nullptr;
        int enters = 0;
        void OnTriggerEnter(Collider& other) override {
            ++enters;
            PhysicsWorld::Of(*world).Step();
            // Takes effect at the end of the frame, not here. Were it immediate, "zone exit First"
            // would come before "zone enter Second" in the expected list.
            world->Destroy(other.gameObject());
        }
    };
    auto* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* meddler = zone->gameObject()->AddComponent<Meddler>();
    meddler->world = &world;
    MakeSphere("First", {0, 0, 0}, 0.5f);
    MakeSphere("Second", {0.5f, 0, 0}, 0.5f);
    Listen(zone, "zone");
    LogCapture capture;
    const Log reported = Step();
    EXPECT_EQ(meddler->enters, 2);
    EXPECT_EQ(capture.Count("A physics step was asked for from inside a trigger callback; it is skipped"), 2);
    // Both balls went at the end of the frame; the zone heard their exits then.
    EXPECT_EQ(reported,
              (Log{"zone enter First", "zone enter Second", "zone exit First", "zone exit Second"}));
    EXPECT_EQ(physics().colliderCount(), 1);
    EXPECT_EQ(physics().contactCount(), 0);
}

// The grid must find exactly the pairs an all-pairs test finds, however things move.
TEST_F(TriggerTest, BroadPhaseAgreesWithAllPairsWhileThingsMove) {
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may yield other numbers elsewhere, so no exact contact count is expected, only a lower
    // limit.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-20, 20), size(0.5f, 6.0f), step(-1.5f, 1.5f);
    std::vector<Collider*> zones, movers;
    for (int i = 0; i < 60; ++i) {
        const Quaternion q = Quaternion::AngleAxis(pos(rng) * 9, Vector3::Up());
        // Heights are scaled by 0.2 to within 4 units of the ground while x and z reach 20, which
        // keeps zones and movers close enough to meet often. The yaw makes a zone differ from its
        // axis-aligned bounds.
        zones.push_back(
            MakeBox("Z", {pos(rng), pos(rng) * 0.2f, pos(rng)}, {size(rng), size(rng), size(rng)}, true, q));
    }
    zones.push_back(
        MakeBox("Ground", {0, 0, 0}, {1000, 0.1f, 1000}, true));  // spans more than the grid allows
    for (int i = 0; i < 40; ++i) {
        if (i % 2)
            movers.push_back(MakeSphere("M", {pos(rng), 0, pos(rng)}, size(rng) * 0.3f));
        else
            movers.push_back(MakeCharacter("C", {pos(rng), 0, pos(rng)}));
    }
    int checkedContacts = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (Collider* m : movers) {
            const Vector3 p = m->transform()->position();
            m->transform()->setPosition(p + Vector3(step(rng), step(rng) * 0.2f, step(rng)));
        }
        // Runs at frames 5, 15, 25 and 35 and shifts the zone of the same index, well inside the
        // 61 zones. It makes sure the grid also follows a zone that moves, not just the movers.
        if (frame % 10 == 5) zones[static_cast<std::size_t>(frame)]->transform()->Translate({3, 0, 0});
        world.Step();
        for (Collider* m : movers)
            for (Collider* z : zones) {
                // The direct shape test has no broad phase and so serves as the reference. It is
                // asked after the step, when both sides see the same positions. A missed pair and
                // a stale one both fail.
                const bool expected = ShapeQueries::Overlap(m->worldShape(), z->worldShape());
                ASSERT_EQ(physics().AreTouching(*m, *z), expected) << "frame " << frame;
                checkedContacts += expected;
            }
    }
    EXPECT_GT(checkedContacts, 1000);  // the sample exercises contacts, not only their absence
}

}  // namespace
}  // namespace Engine
