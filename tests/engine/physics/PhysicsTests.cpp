/*
 * Tests the static Physics calls: sphere overlaps, raycasts and gravity. The query tests share one
 * scene whose shapes lie at known distances from the origin, so each radius, reach, layer mask or
 * trigger setting decides by simple arithmetic what is found. The Physics calls take no world and
 * act on the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace Engine {
namespace {

using namespace PhysicsTest;

// Keeps the order of the results, so comparing with a list checks order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name());
    return out;
}

class QueryTest : public ::testing::Test {
protected:
    // Runs after the world member is built. No step is taken, so the final sync is what brings the
    // new shapes up to date for queries.
    void SetUp() override {
        MakeBox("Near", {2, 0, 0}, {1, 1, 1});                                // face at x = 1.5
        MakeBox("Zone", {0, 0, 3}, {2, 2, 2}, true);                          // trigger, face at z = 2
        MakeSphere("Far", {6, 0, 0}, 1.0f);                                   // surface at x = 5
        MakeBox("Hidden", {0, 0, -2}, {1, 1, 1})->gameObject()->setLayer(4);  // face at z = -1.5
        Physics::SyncTransforms();
    }
    World world;
};

TEST_F(QueryTest, OverlapSphereFiltersByLayerAndTriggers) {
    // Zone's face is exactly 2 away, so touching counts as overlap; Far begins at 5 and stays out.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)),
              (std::vector<std::string>{"Near", "Zone", "Hidden"}));
    // Clearing bit 4 leaves out layer 4, where Hidden is.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, ~(1u << 4))),
              (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"Near", "Hidden"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.4f)), (std::vector<std::string>{}));
    world.Find("Near")->SetActive(false);
    // Mask 1u admits layer 0 only, which drops Hidden, and Near is inactive. No sync is needed for
    // the deactivation to show.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1u)), (std::vector<std::string>{"Zone"}));
}

TEST_F(QueryTest, RaycastReturnsTheNearestHitWithinReach) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.4f, Physics::kAllLayers, hit));
    // From behind Near the sphere is next, 3 away; the direction need not be unit length.
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {10, 0, 0}, 100, Physics::kAllLayers, hit));
    // The ray starts at Near's own centre, so this also shows that a box is not hit from inside.
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit,
                                  QueryTriggerInteraction::Ignore));
    // Hidden's face is well within the reach of 10, so only the mask can cause this miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 10, ~(1u << 4), hit));

    LogCapture capture;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(capture.Contains("Raycast needs a finite, non-zero direction"));
}

TEST_F(QueryTest, GravityIsTheEnginesAndCanBeChanged) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::setGravity({0, -20, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
    // Once fresh exists, Physics reads its gravity, so the -20 set before must not show.
    World fresh;  // each world keeps its own
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
}  // namespace Engine
