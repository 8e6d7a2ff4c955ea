#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace Engine {
namespace {

using namespace PhysicsTest;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;  // the porter's capsule (MakeCharacter)
constexpr float kGap = 1e-3f;    // the mover keeps this much clear of what it rests on

float Rad(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// A ramp whose top face rises along +z at `degrees`, starting at ground level at z = z0.
BoxCollider* MakeRamp(float degrees, float z0, float length) {
    Quaternion q = Quaternion::AngleAxis(degrees, Vector3::Right());
    if ((q * Vector3::Forward()).y < 0) q = Quaternion::AngleAxis(-degrees, Vector3::Right());
    const float thickness = 0.2f;
    const Vector3 topCenter = Vector3(0, 0, z0) + q * Vector3::Forward() * (length / 2);
    const Vector3 center = topCenter - q * Vector3::Up() * (thickness / 2);
    return MakeBox("Ramp", center, {4, thickness, length}, false, q);
}

// A flight of `count` steps of `rise` x 0.4 from z = z0, with a landing at the top.
void MakeStair(float rise, int count, float z0) {
    const float depth = 0.4f;
    for (int i = 0; i < count; ++i) {
        const float h = rise * static_cast<float>(i + 1);
        MakeBox("Step", {0, h / 2, z0 + depth * static_cast<float>(i) + depth / 2}, {4, h, depth});
    }
    const float top = rise * static_cast<float>(count);
    MakeBox("Landing", {0, top / 2, z0 + depth * static_cast<float>(count) + 3}, {4, top, 6});
}

class MoverTest : public ::testing::Test {
protected:
    void SetUp() override { MakeBox("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    /// The porter's walk: `velocity` (units/s) plus a constant fall at gravity's speed.
    static void Walk(CharacterController* cc, Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) cc->Move((velocity + Vector3(0, -9.81f, 0)) * kDt);
    }
    static Vector3 Feet(const CharacterController* cc) { return cc->transform()->position(); }

    World world;
};

TEST_F(MoverTest, LandsOnTheGroundAndReportsIt) {
    auto* porter = MakeCharacter("Porter", {0, 0.5f, 0});
    // 0.5 → 0.3 → 0.1 (still beyond the 0.08 skin) → into the floor and back out to rest on it.
    const bool expected[] = {false, false, true};
    for (bool grounded : expected) {
        porter->Move({0, -0.2f, 0});
        EXPECT_EQ(porter->isGrounded(), grounded);
    }
    EXPECT_NEAR(Feet(porter).y, kGap, 1e-4f);
    EXPECT_TRUE(HasFlag(porter->collisionFlags(), CollisionFlags::Below));
    porter->Move({0, 0, 0});  // standing still stays grounded: contact is probed, not remembered
    EXPECT_TRUE(porter->isGrounded());
}

// The platform's top is at 1 and its edge at x = 12. The rounded bottom rests on the edge
// until the capsule's centre is a radius past it; then it falls and lands on the floor.
TEST_F(MoverTest, WalkingOffAnEdgeFallsAndLandsAgain) {
    MakeBox("Platform", {10, 0.5f, 0}, {4, 1, 4});
    auto* porter = MakeCharacter("Porter", {10, 1 + kGap, 0});
    float leftGroundAt = -1;
    for (int frame = 0; frame < 90; ++frame) {
        Walk(porter, {5, 0, 0}, 1);
        if (!porter->isGrounded() && leftGroundAt < 0) leftGroundAt = Feet(porter).x;
    }
    EXPECT_GT(leftGroundAt, 12.0f);
    EXPECT_LE(leftGroundAt, 12.0f + kRadius + 5 * kDt);
    EXPECT_NEAR(Feet(porter).x, 10 + 90 * 5 * kDt, 1e-3f);  // the walk itself never slowed
    EXPECT_NEAR(Feet(porter).y, kGap, 1e-3f);
    EXPECT_TRUE(porter->isGrounded());
}

// Walking diagonally into a wall whose face is at x = 1.5: the capsule stops a radius away
// and keeps the whole parallel component, 0.1 per move.
TEST_F(MoverTest, DiagonalMoveIntoAWallKeepsTheParallelPart) {
    MakeBox("Wall", {2, 1, 0}, {1, 2, 40});
    auto* porter = MakeCharacter("Porter", {0.9f, 0.01f, 0});
    for (int i = 0; i < 10; ++i) porter->Move({0.1f, 0, 0.1f});
    EXPECT_NEAR(Feet(porter).x, 1.5f - kRadius - kGap, 1e-4f);
    EXPECT_NEAR(Feet(porter).z, 1.0f, 1e-4f);
    EXPECT_TRUE(HasFlag(porter->collisionFlags(), CollisionFlags::Sides));
}

struct ClimbCase {
    const char* name;
    std::function<void()> build;
    /// Expected feet height for the final z, or a negative value for "blocked".
    std::function<float(float z)> feetAt;
    float blockedNear;  ///< For blocked cases: the z where the capsule stops.
};

// The porter walks +z at 5 units/s for 1.5 s (7.5 units) from z = 0 with the constant fall.
TEST_F(MoverTest, ClimbsLowStepsAndGentleRampsButNotTallOrSteepOnes) {
    const float tan30 = std::tan(Rad(30));
    const ClimbCase cases[] = {
        {"stair of 0.25 steps", [] { MakeStair(0.25f, 4, 1.0f); }, [](float) { return 1.0f + kGap; }, 0},
        // Resting on an incline the centre is r / cos(θ) above the plane: feet sit that minus r higher.
        {"30 degree ramp", [] { MakeRamp(30, 1.0f, 10); },
         [tan30](float z) { return (z - 1.0f) * tan30 + kRadius / std::cos(Rad(30)) - kRadius; }, 0},
        // The riser's top edge is level with the lower cap's centre: it stops a radius short.
        {"0.5 step",
         [] {
             MakeBox("Block", {0, 0.25f, 3}, {4, 0.5f, 4});
         },
         nullptr, 1.0f - kRadius},
        // The steep face touches the lower cap (centre at 0.5) where
        // 0.5·cos60 − (z − 1)·sin60 = r, so z = 1 − (0.5 − 0.25) / sin60.
        {"60 degree ramp", [] { MakeRamp(60, 1.0f, 10); }, nullptr, 1.0f - 0.25f / std::sin(Rad(60))},
    };
    for (const auto& c : cases) {
        World w;
        MakeBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
        c.build();
        auto* porter = MakeCharacter("Porter", {0, kGap, 0});
        Walk(porter, {0, 0, 5}, 90);
        const Vector3 feet = Feet(porter);
        if (c.feetAt) {
            EXPECT_GT(feet.z, 7.0f) << c.name;
            EXPECT_NEAR(feet.y, c.feetAt(feet.z), 0.01f) << c.name;
            EXPECT_TRUE(porter->isGrounded()) << c.name;
        } else {
            EXPECT_NEAR(feet.z, c.blockedNear, 0.01f) << c.name;
            EXPECT_NEAR(feet.y, kGap, 0.01f) << c.name;
        }
    }
}

// Walking down with no fall of its own (a character whose fall speed is zero while grounded)
// must keep to each step rather than walk off into the air.
TEST_F(MoverTest, WalksDownAStairWithoutLeavingTheGround) {
    MakeStair(0.25f, 4, 1.0f);  // landing top at 1 from z = 2.6
    auto* porter = MakeCharacter("Porter", {0, 1 + kGap, 4});
    porter->Move({0, 0, 0});
    ASSERT_TRUE(porter->isGrounded());
    for (int frame = 0; frame < 60; ++frame) {
        porter->Move(Vector3(0, 0, -5) * kDt);
        ASSERT_TRUE(porter->isGrounded()) << "frame " << frame << " at z " << Feet(porter).z;
    }
    EXPECT_NEAR(Feet(porter).z, -1.0f, 1e-3f);
    EXPECT_NEAR(Feet(porter).y, kGap, 0.01f);
}

TEST_F(MoverTest, StandsStillOnAWalkableSlope) {
    MakeRamp(30, 0.0f, 10);
    auto* porter = MakeCharacter("Porter", {0, 2.5f, 3});
    Walk(porter, {0, 0, 0}, 120);
    EXPECT_NEAR(Feet(porter).z, 3.0f, 1e-4f);
    EXPECT_TRUE(porter->isGrounded());
}

TEST_F(MoverTest, CeilingStopsARise) {
    MakeBox("Ceiling", {0, 3, 0}, {10, 1, 10});  // underside at 2.5
    auto* porter = MakeCharacter("Porter", {0, kGap, 0});
    EXPECT_TRUE(HasFlag(porter->Move({0, 1, 0}), CollisionFlags::Above));
    EXPECT_NEAR(Feet(porter).y + 2, 2.5f - kGap, 1e-4f);  // the capsule's top under the ceiling
}

TEST_F(MoverTest, SwitchedOffItNeitherMovesNorSweepsATeleport) {
    MakeBox("Wall", {0, 1, 5}, {4, 2, 1});
    auto* porter = MakeCharacter("Porter", {0, kGap, 0});
    porter->setEnabled(false);
    EXPECT_EQ(porter->Move({0, 0, 10}), CollisionFlags::None);
    EXPECT_EQ(Feet(porter), Vector3(0, kGap, 0));
    porter->transform()->setPosition({0, 0.5f, 5});  // into the wall
    porter->setEnabled(true);
    EXPECT_EQ(Feet(porter), Vector3(0, 0.5f, 5));
    EXPECT_FALSE(porter->isGrounded());
    porter->gameObject()->SetActive(false);
    porter->Move({0, 0, -3});
    EXPECT_EQ(Feet(porter), Vector3(0, 0.5f, 5));
}

struct PassCase {
    const char* name;
    std::function<void()> build;
    bool passesWithDetection;
    bool passesWithoutDetection;
};

// The porter walks +z at 5 units/s for 1 s towards something centred at z = 2.
TEST_F(MoverTest, WithoutCollisionDetectionCharactersPassButGeometryBlocks) {
    const PassCase cases[] = {
        {"another character",
         [] {
             MakeCharacter("Guest", {0, kGap, 2});
         },
         false, true},
        {"a character that detects nothing",
         [] {
             MakeCharacter("Ghost", {0, kGap, 2})->setDetectCollisions(false);
         },
         true, true},
        {"a collider with a body",
         [] {
             GameObject* go = GameObject::Create("Cart");
             go->transform()->setPosition({0, 1, 2});
             go->AddComponent<Rigidbody>()->setIsKinematic(true);
             go->AddComponent<CapsuleCollider>();
         },
         false, true},
        {"level geometry",
         [] {
             MakeBox("Wall", {0, 1, 2}, {4, 2, 0.4f});
         },
         false, false},
        {"geometry on an ignored layer",
         [] {
             MakeBox("Glass", {0, 1, 2}, {4, 2, 0.4f})->gameObject()->setLayer(12);
             Physics::IgnoreLayerCollision(0, 12);
         },
         true, true},
    };
    for (const auto& c : cases) {
        for (bool detect : {true, false}) {
            World w;
            MakeBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
            c.build();
            auto* porter = MakeCharacter("Porter", {0, kGap, 0});
            porter->setDetectCollisions(detect);
            Walk(porter, {0, 0, 5}, 60);
            const bool passed = Feet(porter).z > 4.9f;
            EXPECT_EQ(passed, detect ? c.passesWithDetection : c.passesWithoutDetection)
                << c.name << (detect ? " (detecting)" : " (not detecting)") << " ended at z "
                << Feet(porter).z;
        }
    }
}

TEST_F(MoverTest, OutOfRangeSettingsAreClampedWithAWarning) {
    auto* porter = MakeCharacter("Porter", {0, kGap, 0});
    LogCapture capture;
    porter->setSlopeLimit(120);
    porter->setRadius(-1);
    EXPECT_EQ(porter->slopeLimit(), 90.0f);
    EXPECT_EQ(porter->radius(), 0.01f);
    EXPECT_TRUE(capture.ContainsFragment("CharacterController slopeLimit is out of range"));
    EXPECT_TRUE(capture.ContainsFragment("CharacterController radius is out of range"));
}

}  // namespace
}  // namespace Engine
