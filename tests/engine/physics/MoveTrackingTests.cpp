#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

// The physics step re-reads only colliders whose transform told them they moved; these
// tests change a collider's world shape by every indirect route and check that the step
// (and a mid-frame sync) still sees the new shape.
namespace Engine {
namespace {

using namespace PhysicsTest;

// A 2-unit trigger zone at the origin; a ball (radius 0.5, kinematic body) at the end of
// Grand -> Parent -> Ball, placed well away from the zone: Grand at (0, 0, 5), Parent at
// local (5, 0, 0), Ball at Parent's origin, so the ball sits at (5, 0, 5).
struct Rig {
    Rig() {
        Log::SetConsoleEnabled(false);
        zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
        grand = GameObject::Create("Grand");
        grand->transform()->setPosition({0, 0, 5});
        parent = GameObject::Create("Parent", grand->transform());
        parent->transform()->setLocalPosition({5, 0, 0});
        ball = MakeSphere("Ball", {}, 0.5f, true, parent->transform());
        ball->transform()->setLocalPosition({});
        other = GameObject::Create("Other");
        other->transform()->setPosition({-20, 0, 0});
    }
    PhysicsWorld& physics() { return PhysicsWorld::Of(world); }
    bool Touching() { return physics().AreTouching(*zone, *ball); }
    bool QueryFindsBallAtOrigin() {
        const auto found = physics().OverlapSphere({0, 0, 0}, 0.1f);
        return std::find(found.begin(), found.end(), ball) != found.end();
    }

    World world;
    BoxCollider* zone = nullptr;
    GameObject* grand = nullptr;
    GameObject* parent = nullptr;
    SphereCollider* ball = nullptr;
    GameObject* other = nullptr;
};

struct MoveCase {
    std::string what;
    std::function<void(Rig&)> change;  ///< Brings the ball (its shape) to the origin.
};

TEST(MoveTracking, ShapesFollowEveryWayAnObjectCanMove) {
    const std::vector<MoveCase> cases = {
        {"grandparent moved",
         [](auto& t) {
             t.grand->transform()->setPosition({-5, 0, 0});
         }},
        {"grandparent rotated",
         [](auto& t) { t.grand->transform()->setRotation(Quaternion::Euler(0, 90, 0)); }},
        {"grandparent scaled",
         [](auto& t) {
             t.grand->transform()->setPosition({-5, 0, 0});
             t.parent->transform()->setLocalPosition({10, 0, 0});
             t.world.Step();  // at (5, 0, 0): still away
             t.grand->transform()->setLocalScale({0.5f, 1, 1});
         }},
        {"parent moved",
         [](auto& t) {
             t.parent->transform()->setLocalPosition({0, 0, -5});
         }},
        {"re-parented keeping its local pose",
         [](auto& t) {
             t.other->transform()->setPosition({0, 0, 0});
             t.ball->transform()->SetParent(t.other->transform(), false);
         }},
        {"re-parented keeping its world pose, then the new parent moved",
         [](auto& t) {
             t.ball->transform()->SetParent(t.other->transform(), true);
             t.world.Step();
             t.other->transform()->setPosition({-20 - 5, 0, -5});
         }},
        {"moved while its collider was disabled",
         [](auto& t) {
             t.ball->setEnabled(false);
             t.world.Step();
             t.grand->transform()->setPosition({-5, 0, 0});
             t.world.Step();
             t.ball->setEnabled(true);
         }},
        {"moved and re-enabled within one frame",
         [](auto& t) {
             t.ball->setEnabled(false);
             t.grand->transform()->setPosition({-5, 0, 0});
             t.ball->setEnabled(true);
         }},
        {"moved while disabled, synced, re-enabled within one frame",
         [](auto& t) {
             t.ball->setEnabled(false);
             t.grand->transform()->setPosition({-5, 0, 0});
             t.physics().SyncTransforms();
             t.ball->setEnabled(true);
         }},
        {"grandparent moved while inactive",
         [](auto& t) {
             t.grand->SetActive(false);
             t.world.Step();
             t.grand->transform()->setPosition({-5, 0, 0});
             t.world.Step();
             t.grand->SetActive(true);
         }},
        {"own object moved while inactive",
         [](auto& t) {
             t.ball->gameObject()->SetActive(false);
             t.world.Step();
             t.ball->transform()->setPosition({0, 0, 0});
             t.world.Step();
             t.ball->gameObject()->SetActive(true);
         }},
        {"centre offset changed",
         [](auto& t) {
             t.ball->setCenter({-5, 0, -5});
         }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rig t;
        t.world.Step();
        ASSERT_FALSE(t.Touching());
        c.change(t);
        ASSERT_LT(t.ball->worldShape().center.Magnitude(), 1e-4f) << "the case does not reach the origin";
        // A query in the middle of the frame sees the new shape after a sync...
        t.physics().SyncTransforms();
        EXPECT_TRUE(t.QueryFindsBallAtOrigin());
        // ...and the step reports the contact.
        t.world.Step();
        EXPECT_TRUE(t.Touching());
    }
}

TEST(MoveTracking, AnOldParentNoLongerMovesAReparentedCollider) {
    Rig t;
    t.ball->transform()->SetParent(t.other->transform(), true);
    t.world.Step();
    // Grand would bring the t.ball's old place to the origin; the t.ball is not there any more.
    t.grand->transform()->setPosition({-5, 0, -5});
    t.world.Step();
    EXPECT_FALSE(t.Touching());
    EXPECT_LT((t.ball->transform()->position() - Vector3{5, 0, 5}).Magnitude(), 1e-4f);
}

TEST(MoveTracking, TwoCollidersOnOneObjectBothFollowIt) {
    Rig t;
    auto* second = t.ball->gameObject()->AddComponent<SphereCollider>();
    second->setRadius(0.25f);
    t.world.Step();
    ASSERT_FALSE(t.physics().AreTouching(*t.zone, *second));
    t.grand->transform()->setPosition({-5, 0, 0});
    t.world.Step();
    EXPECT_TRUE(t.Touching());
    EXPECT_TRUE(t.physics().AreTouching(*t.zone, *second));
}

// Parts of one body never touch; the body is the nearest one up the chain, so it changes
// with re-parenting and with bodies coming and going, without anything moving.
TEST(MoveTracking, ContactsFollowTheBodyAsTheChainOrItsBodiesChange) {
    const std::vector<MoveCase> cases = {
        {"zone taken out of the body's chain",
         [](auto& t) { t.zone->transform()->SetParent(t.other->transform(), true); }},
        {"the common body destroyed",
         [](auto& t) { t.world.Destroy(t.grand->template GetComponent<Rigidbody>()); }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rig t;
        // The ball's own body goes; one on Grand carries both the ball and the zone.
        t.world.Destroy(t.ball->gameObject()->GetComponent<Rigidbody>());
        t.grand->AddComponent<Rigidbody>()->setIsKinematic(true);
        t.zone->transform()->SetParent(t.grand->transform(), true);
        t.ball->transform()->setPosition({0, 0, 0});
        t.world.Step();
        ASSERT_FALSE(t.Touching());
        c.change(t);
        t.world.Step();
        EXPECT_TRUE(t.Touching());
    }
}

TEST(MoveTracking, ALayerChangeAloneIsSeen) {
    Rig t;
    t.physics().layerMatrix().SetIgnore(0, 3, true);
    t.ball->gameObject()->setLayer(3);
    t.ball->transform()->setPosition({0, 0, 0});
    t.world.Step();
    EXPECT_FALSE(t.Touching());
    t.ball->gameObject()->setLayer(0);
    t.world.Step();
    EXPECT_TRUE(t.Touching());
    t.ball->gameObject()->setLayer(3);
    t.world.Step();
    EXPECT_FALSE(t.Touching());
}

TEST(MoveTracking, AFreedSlotReusedAfterAMoveStartsClean) {
    Rig t;
    t.world.Step();
    t.grand->transform()->setPosition({-5, 0, 0});  // listed as moved...
    t.world.Destroy(t.grand);                       // ...and gone between frames
    SphereCollider* fresh = MakeSphere("Fresh", {0, 0, 30}, 0.5f);
    t.world.Step();
    EXPECT_FALSE(t.physics().AreTouching(*t.zone, *fresh));
    fresh->transform()->setPosition({0, 0, 0});
    t.world.Step();
    EXPECT_TRUE(t.physics().AreTouching(*t.zone, *fresh));
}

// Random changes of every kind to a small hierarchy of triggers and bodies; after every
// step the contacts must be exactly those a fresh reading of every shape gives.
TEST(MoveTrackingRandom, ContactsMatchAFreshReadingOfEveryShape) {
    Log::SetConsoleEnabled(false);
    World world;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-4, 4), turn(-180, 180), grow(0.5f, 1.5f);
    std::vector<GameObject*> objects;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = i < 4 ? nullptr : objects[rng() % objects.size()]->transform();
        const std::string number = std::to_string(i);
        GameObject* go = GameObject::Create("O" + number, parent);
        go->transform()->setLocalPosition({place(rng), place(rng) * 0.25f, place(rng)});
        objects.push_back(go);
        if (i % 3 == 0) continue;  // a plain group
        if (i % 3 == 1) {
            colliders.push_back(MakeBox("Z" + number, {}, {1, 1, 1}, true, {}, go->transform()));
        } else {
            go->AddComponent<Rigidbody>()->setIsKinematic(true);
            auto* s = go->AddComponent<SphereCollider>();
            s->setRadius(0.6f);
            colliders.push_back(s);
        }
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    for (int step = 0; step < 300; ++step) {
        for (int k = 0; k < 3; ++k) {
            GameObject* go = objects[rng() % objects.size()];
            Transform* t = go->transform();
            switch (rng() % 8) {
                case 0:
                    t->setLocalPosition({place(rng), place(rng) * 0.25f, place(rng)});
                    break;
                case 1:
                    t->setLocalRotation(Quaternion::Euler(0, turn(rng), 0));
                    break;
                case 2:
                    t->setLocalScale({grow(rng), grow(rng), grow(rng)});
                    break;
                case 3: {
                    GameObject* to = objects[rng() % objects.size()];
                    if (to != go && !to->transform()->IsChildOf(*t))
                        t->SetParent(to->transform(), rng() % 2 == 0);
                    break;
                }
                case 4:
                    t->SetParent(nullptr, rng() % 2 == 0);
                    break;
                case 5:
                    go->SetActive(!go->activeSelf());
                    break;
                case 6: {
                    Collider* c = colliders[rng() % colliders.size()];
                    c->setEnabled(!c->enabled());
                    break;
                }
                default:
                    t->Translate({place(rng) * 0.1f, 0, place(rng) * 0.1f});
                    break;
            }
        }
        world.Step();
        for (Collider* a : colliders) {
            for (Collider* b : colliders) {
                if (a >= b || a->isTrigger() == b->isTrigger()) continue;
                const bool live = a->isActiveAndEnabled() && b->isActiveAndEnabled();
                const bool sameBody =
                    a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody();
                const bool expected = live && !sameBody && a->gameObject() != b->gameObject() &&
                                      a->bounds().Overlaps(b->bounds()) &&
                                      ShapeQueries::Overlap(a->worldShape(), b->worldShape());
                ASSERT_EQ(physics.AreTouching(*a, *b), expected)
                    << "step " << step << ": " << a->gameObject()->name() << " / " << b->gameObject()->name();
            }
        }
    }
}

}  // namespace
}  // namespace Engine
