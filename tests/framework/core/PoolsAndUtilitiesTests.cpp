/*
 * Exercises the object pool, the seeded and weighted random helpers, the camera and distance
 * geometry helpers and the hierarchy helpers against a live World. GameObject::Create is handed no
 * world, so every test that creates objects keeps a World alive first, as a fixture member or a
 * local. The pool and geometry fixtures hold raw pointers to objects they create, while the random
 * tests need no world and share the generator's global state, which they seed before relying on
 * its draws. Log output is checked through a LogCapture opened just before the call under test, so
 * earlier messages do not count.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "framework/core/ExtensionFunctionsGeometry.h"
#include "framework/core/ObjectPooler.h"
#include "framework/core/RandomExtensions.h"
#include "framework/core/SceneObjectExtension.h"
#include "framework/core/TransformExtensions.h"
#include "framework/core/UsefulFunctions.h"
#include "support/ExpectVector.h"

namespace Zember::Ostrin {
namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Handle;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Engine::World;

using Testing::ExpectNear;

struct Counter : Engine::Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The world member is built before the constructor body runs, so the objects made there have a
// world to live in. The pooler is a live object, while the coin is a template that serves as the
// source for pooled copies. Both pointers are plain observers and are not deleted here.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        GameObject* go = GameObject::Create("Pooler");
        pooler = go->AddComponent<ObjectPooler>();
        coin = world.CreateTemplate("Coin");
        coin->AddComponent<Counter>();
    }
    World world;
    ObjectPooler* pooler;
    GameObject* coin;
};

TEST_F(PoolTest, SpawnHandsOutPooledCopiesRoundRobin) {
    pooler->AddToPool("Coin", *coin, 2);
    // The copies are children of the pooler in creation order, which lets the test name the
    // expected object by index. Holding a reference works because spawning without a parent leaves
    // the copies where they are.
    const auto& children = pooler->gameObject()->children();
    ASSERT_EQ(children.size(), 2u);
    for (const auto& c : children) EXPECT_FALSE(c->activeSelf()) << "pooled copies wait inactive";

    // With two copies the requests give child 0, child 1 and child 0 again. The pool neither grows
    // nor waits for an object to be returned.
    GameObject* a = pooler->SpawnFromPool("Coin");
    GameObject* b = pooler->SpawnFromPool("Coin");
    GameObject* c = pooler->SpawnFromPool("Coin");
    EXPECT_EQ(a, children[0].get());
    EXPECT_EQ(b, children[1].get());
    EXPECT_EQ(c, a) << "an object still in use comes round again";
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(pooler->SpawnFromPool("Missing"), nullptr);
}

TEST_F(PoolTest, DuplicateTagWarnsAndKeepsTheOldPool) {
    pooler->AddToPool("Coin", *coin, 2);
    Engine::LogCapture log;
    pooler->AddToPool("Coin", *coin, 5);
    EXPECT_TRUE(log.Contains("Pooler: \"Coin\" Tag has already exists! Skipped."));
    // The second call asks for 5 copies under a used tag. Both the children and the queue stay at
    // 2, so no extra copies are made before the tag is refused.
    EXPECT_EQ(pooler->gameObject()->children().size(), 2u);
    EXPECT_EQ(pooler->PoolDictionary.at("Coin").size(), 2u);
}

TEST_F(PoolTest, DesignerPoolsAreBuiltWhenThePoolerIsCreated) {
    GameObject* go = world.CreateTemplate("Pooler2");
    // The pool list is filled in on the template. Instantiating it must carry the list over and
    // build the dictionary before the call returns, since the size is read with no world step in
    // between.
    go->AddComponent<ObjectPooler>()->Pools.push_back({"Coin", coin, 3});
    GameObject* live = world.Instantiate(*go);
    auto* copy = live->GetComponent<ObjectPooler>();
    EXPECT_EQ(copy->PoolDictionary.at("Coin").size(), 3u);
}

TEST_F(PoolTest, DestroyedPooledObjectsAreSkipped) {
    pooler->AddToPool("Coin", *coin, 2);
    GameObject* first = pooler->SpawnFromPool("Coin");
    GameObject* second = pooler->SpawnFromPool("Coin");
    world.Destroy(first);  // between frames: freed at once
    // The next in turn would be the destroyed first copy, so the pool passes over it to the
    // second. With one survivor left, each later request returns that same object.
    EXPECT_EQ(pooler->SpawnFromPool("Coin"), second);
    EXPECT_EQ(pooler->SpawnFromPool("Coin"), second);
    world.Destroy(second);
    // The capture opens after the last destroy, so the single record belongs to the spawn that
    // found nothing left to hand out.
    Engine::LogCapture log;
    EXPECT_EQ(pooler->SpawnFromPool("Coin"), nullptr);
    EXPECT_EQ(log.Records().size(), 1u);
}

TEST_F(PoolTest, SpawnOverloadsPlaceAndParent) {
    // Four copies cover the four spawns below, so none is reused and no result carries a parent or
    // pose from an earlier call.
    pooler->AddToPool("Coin", *coin, 4);
    GameObject* parentGo = GameObject::Create("Parent");
    Transform* parent = parentGo->transform();
    parent->setPosition({10, 0, 0});
    // A turned parent sets its forward direction apart from that of an unrotated object, so a copy
    // that ignored the parent's rotation would fail the checks.
    parent->setRotation(Quaternion::Euler(0, 90, 0));
    const Quaternion tilt = Quaternion::Euler(30, 0, 0);

    GameObject* atPos = pooler->Spawn("Coin", Vector3{1, 2, 3});
    ExpectNear(atPos->transform()->position(), {1, 2, 3});

    GameObject* underParent = pooler->Spawn("Coin", parent);
    EXPECT_EQ(underParent->parent(), parentGo);
    ExpectNear(underParent->transform()->position(), {10, 0, 0});
    ExpectNear(underParent->transform()->forward(), parent->forward());

    // The position is in world space: the copy stays at {4, 5, 6} although its parent sits at x =
    // 10. The rotation still comes from the parent, as none is passed.
    GameObject* posParent = pooler->Spawn("Coin", Vector3{4, 5, 6}, parent);
    EXPECT_EQ(posParent->parent(), parentGo);
    ExpectNear(posParent->transform()->position(), {4, 5, 6});
    ExpectNear(posParent->transform()->forward(), parent->forward());

    // An explicit rotation wins over the parent's. The angle between the two is compared, not the
    // components, because a quaternion and its negation describe the same rotation.
    GameObject* full = pooler->Spawn("Coin", Vector3{7, 8, 9}, tilt, parent);
    EXPECT_EQ(full->parent(), parentGo);
    ExpectNear(full->transform()->position(), {7, 8, 9});
    EXPECT_LT(Quaternion::Angle(full->transform()->rotation(), tilt), 0.01f);
}

TEST(WeightedChoice, FollowsTheWeightsAndFallsBackToTheFirst) {
    Engine::Random::Seed(42);
    const std::vector<std::string> items{"a", "b", "c"};
    std::array<int, 3> counts{};
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        // The weights sum to 4, so "a" is due 1/4 of the draws, or 2000 of 8000, with 200 either
        // way allowed. "b" has weight 0 and must not appear even once.
        const std::string pick = RandomExtensions::GetWeightedRandomItem(items, {1, 0, 3});
        ++counts[static_cast<std::size_t>(pick[0] - 'a')];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 40);  // within 10% of a quarter

    // With no positive weight at all there is nothing to draw from, and the first item is returned
    // each time.
    for (const std::vector<int>& zero :
         {std::vector<int>{0, 0, 0}, std::vector<int>{}, std::vector<int>{-2, 0, 0}})
        for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomExtensions::GetWeightedRandomItem(items, zero), "a");
    // A negative weight is no weight: it cannot steal draws from the items after it.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomExtensions::GetWeightedRandomItem(items, {-5, 0, 1}), "c");
    // With no items there is no first one to fall back to, so the result is a value-initialised
    // int, 0.
    EXPECT_EQ(RandomExtensions::GetWeightedRandomItem(std::vector<int>{}, {1}), 0);
}

TEST(SeededRandom, SameSeedReplaysTheSameDraws) {
    // Each round appends an integer draw, a float range draw and a plain value, in that order. The
    // bounds checks below rely on this layout of three.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(static_cast<float>(Engine::Random::Range(-3, 7)));
            out.push_back(Engine::Random::Range(2.0f, 4.0f));
            out.push_back(Engine::Random::Value());
        }
        return out;
    };
    Engine::Random::Seed(7);
    const auto first = draw();
    Engine::Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Engine::Random::Seed(8);
    EXPECT_NE(draw(), first);
    // Stepping by 3 lands on the integer draw, with the float range draw next to it. The integer
    // range excludes its upper bound 7, while the float range may reach 4.
    for (std::size_t i = 0; i < first.size(); i += 3) {
        EXPECT_GE(first[i], -3);
        EXPECT_LT(first[i], 7);
        EXPECT_GE(first[i + 1], 2.0f);
        EXPECT_LE(first[i + 1], 4.0f);
    }
    // The state is taken part way through the seed 8 sequence, so restoring it must resume there
    // and not at the start of a seed.
    const Engine::Random::State saved = Engine::Random::GetState();
    const auto continued = draw();
    Engine::Random::SetState(saved);
    EXPECT_EQ(draw(), continued) << "a saved state replays from where it was taken";
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    EXPECT_EQ(Engine::Random::Range(5, 1), 5);
}

// The camera carries the main camera tag because WorldToCanvasPosition is passed no camera and has
// to find one itself.
class GeometryTest : public ::testing::Test {
protected:
    GeometryTest() {
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag(Camera::kMainCameraTag);
        cam = go->AddComponent<Camera>();
        target = GameObject::Create("Target")->transform();
    }
    World world;
    Camera* cam;
    Transform* target;
};

TEST_F(GeometryTest, IsVisibleToCameraAcceptsTheMarginInFrontOnly) {
    struct Case {
        Vector3 viewport;
        float offset;
        bool visible;
    };
    // A point passes when both viewport coordinates lie within 0 - offset to 1 + offset and the
    // depth is not negative. So 1.05 passes with offset 0.1 (limit 1.1) but not with 0, and -0.15
    // falls below -0.1.
    const Case cases[] = {
        {{1.05f, 0.5f, 5}, 0.1f, true},    // inside the widened margin
        {{1.05f, 0.5f, -5}, 0.1f, false},  // same screen point, behind the camera
        {{1.05f, 0.5f, 5}, 0.0f, false},  {{0.5f, -0.15f, 5}, 0.1f, false},
        {{-0.09f, 1.09f, 5}, 0.1f, true}, {{0.5f, 0.5f, 0.0f}, 0.0f, true},  // depth 0 counts as in front
    };
    for (const Case& c : cases) {
        // ViewportToWorldPoint with a negative depth gives the mirrored point behind.
        target->setPosition(cam->ViewportToWorldPoint(c.viewport));
        EXPECT_EQ(ExtensionFunctionsGeometry::IsVisibleToCamera(*target, cam, c.offset), c.visible)
            << c.viewport.x << "," << c.viewport.y << "," << c.viewport.z << " offset " << c.offset;
    }
    Engine::LogCapture log;
    EXPECT_FALSE(ExtensionFunctionsGeometry::IsVisibleToCamera(*target, nullptr, 0.1f));
    EXPECT_TRUE(log.Contains("Main Cam is NULL"));
}

TEST_F(GeometryTest, FindClosestPointTakesTheFirstOfEquallyNearPoints) {
    target->setPosition({0, 0, 0});
    auto point = [](const char* name, Vector3 p) {
        Transform* t = GameObject::Create(name)->transform();
        t->setPosition(p);
        return Handle<Transform>(t);
    };
    // From the origin the distances are 5, 2 and 2, so swapping the two ties in the list changes
    // the winner.
    const Handle<Transform> far = point("far", {5, 0, 0});
    const Handle<Transform> tieA = point("tieA", {0, 2, 0});
    const Handle<Transform> tieB = point("tieB", {-2, 0, 0});
    ExpectNear(ExtensionFunctionsGeometry::FindClosestPoint(*target, {far, tieA, tieB}), {0, 2, 0});
    ExpectNear(ExtensionFunctionsGeometry::FindClosestPoint(*target, {far, tieB, tieA}), {-2, 0, 0});
    // An empty handle is passed over, even in first place.
    ExpectNear(ExtensionFunctionsGeometry::FindClosestPoint(*target, {Handle<Transform>(), far}), {5, 0, 0});
    // Moving the target off the origin shows that an empty list returns the target's own position,
    // not a zero vector.
    target->setPosition({1, 1, 1});
    ExpectNear(ExtensionFunctionsGeometry::FindClosestPoint(*target, std::vector<Handle<Transform>>{}),
               {1, 1, 1});
}

TEST_F(GeometryTest, WorldToCanvasPositionIsRelativeToTheCanvasCentre) {
    struct Case {
        Vector3 viewport;
        Engine::Vector2 canvas;
    };
    // The expected value is (viewport - 0.5) times the canvas size: 0.5 * 1080 = 540 and 0.5 *
    // 2340 = 1170 at the top corner, and -0.25 * 2340 = -585 for y = 0.25.
    const Case cases[] = {
        {{0.5f, 0.5f, 4}, {0, 0}},
        {{1.0f, 1.0f, 4}, {540, 1170}},
        {{0.0f, 0.25f, 4}, {-540, -585}},
    };
    for (const Case& c : cases) {
        target->setPosition(cam->ViewportToWorldPoint(c.viewport));
        const Engine::Vector2 p = UsefulFunctions::WorldToCanvasPosition(*target, 1080, 2340);
        EXPECT_NEAR(p.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.05f);
    }
    // A disabled camera no longer counts as the main one, so the call logs and returns zero.
    cam->setEnabled(false);
    Engine::LogCapture log;
    EXPECT_EQ(UsefulFunctions::WorldToCanvasPosition(*target, 1080, 2340), Engine::Vector2::Zero());
    EXPECT_TRUE(log.Contains("Main Cam is NULL"));
}

TEST(HierarchyHelpers, LayersReachInactiveDescendantsAndChildrenAreDestroyed) {
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    child->SetActive(false);
    SceneObjectExtension::SetLayerRecursively(*root, 9);
    for (GameObject* g : {root, child, grandchild}) EXPECT_EQ(g->layer(), 9) << g->name();
    SceneObjectExtension::SetLayerRecursively(*root, 40);  // refused whole
    EXPECT_EQ(grandchild->layer(), 9);

    GameObject::Create("second", root->transform());
    // Handles turn false once their object is gone, which a raw pointer could not show.
    Handle<GameObject> keep(root), gone(child);
    TransformExtensions::DestroyChildren(*root->transform());
    EXPECT_EQ(root->children().size(), 0u);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace Zember::Ostrin
