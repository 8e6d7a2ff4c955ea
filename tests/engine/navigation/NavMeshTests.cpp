#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestWorld.h"
#include "engine/navigation/NavMesh.h"

namespace Engine::NavTest {
namespace {

class NavMeshSampleTest : public NavWorldTest {};

TEST_F(NavMeshSampleTest, FindsTheSurfaceWithinTheRadiusOnly) {
    Build(2);
    NavMeshHit floor1;
    ASSERT_TRUE(NavMesh::SamplePosition(Floor(1, 30, 5), 0.5f, NavMesh::AllAreas, floor1));
    const float y1 = floor1.position.y;
    EXPECT_NEAR(y1, layout.storeyHeight, 0.06f);  // within half a cell of the modelled floor

    // The slab edge at x = 40 is eroded by the agent radius: the surface ends near x = 39.5.
    struct Case {
        const char* what;
        Vector3 point;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {"2.4 above the top storey", {30, y1 + 2.4f, 5}, true, 2.4f},
        {"3 above the top storey", {30, y1 + 3.0f, 5}, false, 0},
        {"2 beyond the building's edge", {41.5f, y1, 5}, true, 2.0f},
        {"3.2 beyond the building's edge", {42.7f, y1, 5}, false, 0},
        // Storeys are 3.5 apart: a point 2.4 above the lobby is nearer the first storey.
        {"between storeys", {30, 2.4f, 5}, true, y1 - 2.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, 2.5f, NavMesh::AllAreas, hit), c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 0.1f);
            EXPECT_NEAR(Vector3::Distance(hit.position, c.point), hit.distance, 1e-4f);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
            EXPECT_EQ(hit.mask, 1 << 0);
        } else {
            EXPECT_TRUE(std::isinf(hit.distance));
            EXPECT_TRUE(std::isinf(hit.position.x));
        }
    }
}

TEST_F(NavMeshSampleTest, RefusesBadRadiiAndClearsTheRecord) {
    Build(1);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float radius : {-1.0f, inf, nan}) {
        NavMeshHit hit;
        hit.hit = true;
        hit.distance = 0;
        EXPECT_FALSE(NavMesh::SamplePosition(Floor(0, 5, 5), radius, NavMesh::AllAreas, hit)) << radius;
        EXPECT_FALSE(hit.hit);
        EXPECT_TRUE(std::isinf(hit.distance));
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({nan, 0, 0}, 2.5f, NavMesh::AllAreas, hit));
    // A huge radius is clipped to the mesh, not walked cell by cell.
    EXPECT_TRUE(NavMesh::SamplePosition({1e6f, 0, 1e6f}, 1e7f, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.position.x, 39.5f, 0.3f);
}

TEST_F(NavMeshSampleTest, FiltersByAreaMask) {
    // A carpet of area 3 beside the lobby, its own island.
    GameObject* carpet = GameObject::Create("Carpet");
    AddBox(*carpet, "Box", {50, -0.3f, 0}, {60, 0, 10})->setArea(3);
    Build(1);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({55, 0, 5}, 1.0f, NavMesh::AllAreas, hit));
    EXPECT_EQ(hit.mask, 1 << 3);
    EXPECT_TRUE(NavMesh::SamplePosition({55, 0, 5}, 1.0f, 1 << 3, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({55, 0, 5}, 1.0f, 1 << 0, hit));
    // With the carpet excluded the nearest floor is the lobby's, 15.5 away.
    EXPECT_TRUE(NavMesh::SamplePosition({55, 0, 5}, 20.0f, 1 << 0, hit));
    EXPECT_EQ(hit.mask, 1 << 0);
    EXPECT_NEAR(hit.position.x, 39.5f, 0.3f);
}

TEST(NavMeshWithoutSurface, FindsNothing) {
    World world;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.0f, NavMesh::AllAreas, hit));
    // A surface with no sources builds an empty mesh: still nothing.
    GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    world.Step();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.0f, NavMesh::AllAreas, hit));
}

}  // namespace
}  // namespace Engine::NavTest
