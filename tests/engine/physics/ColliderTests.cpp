/*
 * Checks how colliders turn transforms and their own settings into world-space shapes, which
 * rigidbody they attach to, and when they join or leave a world's physics. GameObject::Create
 * takes no world, so a World must already exist when a test builds objects; the fixture supplies
 * one, and the lifetime test makes its own. No test here steps the world, so shapes, bodies and
 * collider counts are expected to be current straight after each call. PhysicsWorld::Find may
 * return null, and the tests use that to see whether a world has physics yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/ExpectVector.h"

namespace Engine {
namespace {

using namespace PhysicsTest;

using Testing::ExpectNear;

class ColliderTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty world that
    // already exists when its body calls GameObject::Create.
    World world;
};

// The one-pass composition must give what the transform itself reports, non-uniform
// scales and rotations at every level included.
TEST_F(ColliderTest, WorldPoseMatchesTheTransformChain) {
    GameObject* a = GameObject::Create("a");
    a->transform()->setLocalPosition({3, -1, 2});
    a->transform()->setLocalEulerAngles({10, 40, 0});
    a->transform()->setLocalScale({2, 1, 0.5f});
    GameObject* b = GameObject::Create("b", a->transform());
    b->transform()->setLocalPosition({1, 2, -3});
    b->transform()->setLocalEulerAngles({0, -70, 25});
    b->transform()->setLocalScale({1, 3, 1});
    GameObject* c = GameObject::Create("c", b->transform());
    c->transform()->setLocalPosition({0.5f, 0, 4});
    c->transform()->setLocalEulerAngles({90, 0, 0});
    for (GameObject* g : {a, b, c}) {
        const WorldPose pose = WorldPose::Of(*g->transform());
        ExpectNear(pose.position, g->transform()->position());
        ExpectNear(pose.scale, g->transform()->lossyScale());
        // A quaternion and its negation describe the same rotation, so the sign of the dot product
        // is dropped. The limit 0.99999 allows a difference of about half a degree.
        EXPECT_GT(std::abs(Quaternion::Dot(pose.rotation, g->transform()->rotation())), 0.99999f);
    }
}

TEST_F(ColliderTest, ShapesFollowPositionRotationScaleAndCenter) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 3, 4});
    GameObject* go = GameObject::Create("go", parent->transform());
    go->transform()->setLocalPosition({1, 0, 0});  // world x = 10 + 2·1

    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({1, 1, 1});
    box->setCenter({0, 1, 0});  // scaled by 3 in y
    const WorldShape b = box->worldShape();
    ExpectNear(b.center, {12, 3, 0});
    // Half of the unit size times the parent's scale: 0.5·2, 0.5·3, 0.5·4.
    ExpectNear(b.halfExtents, {1, 1.5f, 2});

    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->setRadius(0.5f);
    // 0.5 · 4 = 2, since a sphere cannot stretch unevenly.
    EXPECT_NEAR(sphere->worldShape().radius, 2.0f, 1e-6f);  // the largest scale axis

    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.25f);
    capsule->setHeight(2);
    capsule->setDirection(CapsuleCollider::Direction::X);
    const WorldShape k = capsule->worldShape();
    EXPECT_NEAR(k.radius, 1.0f, 1e-6f);  // 0.25 · max(3, 4)
    // Height 2·2 = 4 along x, minus the two caps of radius 1: segment of length 2.
    ExpectNear(k.p0, {11, 0, 0});
    // The object sits at x = 12, so the segment of length 2 runs from 11 to 13.
    ExpectNear(k.p1, {13, 0, 0});

    // A yaw turns the capsule's axis with the object.
    parent->transform()->setLocalScale({1, 1, 1});
    // With the scale back at 1 the capsule has its own radius 0.25 and height 2 again, and the
    // quarter turn lays its x axis along world z.
    go->transform()->setLocalEulerAngles({0, 90, 0});
    const WorldShape turned = capsule->worldShape();
    // Which end comes first along z depends on the turn's direction, so only the length is
    // compared.
    EXPECT_NEAR(std::abs(turned.p1.z - turned.p0.z), 1.5f, 1e-4f);  // 2 - 2·0.25
    EXPECT_NEAR(turned.p1.x - turned.p0.x, 0.0f, 1e-4f);
}

TEST_F(ColliderTest, AttachedBodyIsTheNearestOnTheWayUp) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* collider = leaf->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* rootBody = root->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), rootBody);
    auto* midBody = mid->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), midBody);
    // Detaching the leaf cuts it off from both bodies; neither may be remembered.
    leaf->transform()->SetParent(nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, NegativeSizesAreUsedAsMagnitudesWithAWarning) {
    LogCapture capture;
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
    box->setSize({-2, 1, 1});
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    auto* sphere = GameObject::Create("ball")->AddComponent<SphereCollider>();
    sphere->setRadius(std::nanf(""));
    // NaN has no magnitude to fall back on, so it becomes 0, whereas -2 above became 2.
    EXPECT_EQ(sphere->radius(), 0.0f);
    EXPECT_TRUE(capture.ContainsFragment("BoxCollider size must be finite and >= 0"));
    EXPECT_TRUE(capture.ContainsFragment("SphereCollider radius must be finite and >= 0"));
}

// Templates are outside every scene: their colliders never join physics; copies do.
TEST_F(ColliderTest, TemplateCollidersJoinOnlyAsLiveCopies) {
    GameObject* tpl = world.CreateTemplate("Guest");
    tpl->AddComponent<CapsuleCollider>()->setIsTrigger(true);
    // The template's collider has not caused a physics world to be made, so there is none to find.
    EXPECT_EQ(PhysicsWorld::Find(world), nullptr);
    GameObject* copy = world.Instantiate(*tpl);
    ASSERT_NE(PhysicsWorld::Find(world), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(world)->colliderCount(), 1);
    auto* copied = copy->GetComponent<CapsuleCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger());
    world.Destroy(copy);
    // The collider leaves within Destroy, without a step, and the physics world stays behind
    // empty.
    EXPECT_EQ(PhysicsWorld::Find(world)->colliderCount(), 0);
}

TEST(PhysicsWorldLifetime, EachWorldHasItsOwnAndItEndsWithTheWorld) {
    auto first = std::make_unique<World>();
    GameObject::Create("a")->AddComponent<BoxCollider>();
    PhysicsWorld* firstPhysics = PhysicsWorld::Find(*first);
    ASSERT_NE(firstPhysics, nullptr);
    {
        World second;
        EXPECT_EQ(PhysicsWorld::Find(second), nullptr);
        // Create puts the object in the world made last, so this collider gives second its own
        // physics world and leaves the first one's alone.
        GameObject::Create("b")->AddComponent<BoxCollider>();
        ASSERT_NE(PhysicsWorld::Find(second), nullptr);
        EXPECT_NE(PhysicsWorld::Find(second), firstPhysics);
    }
    EXPECT_EQ(PhysicsWorld::Find(*first), firstPhysics);
    first.reset();  // colliders leave silently, then the physics world goes with its step
    World next;
    EXPECT_EQ(PhysicsWorld::Find(next), nullptr);
}

}  // namespace
}  // namespace Engine
