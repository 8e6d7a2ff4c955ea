#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine::NavTest {
namespace {

class NavMeshSurfaceTest : public NavWorldTest {
protected:
    static bool OnSurface(Vector3 p, float radius = 0.3f) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, radius, NavMesh::AllAreas, hit);
    }
};

TEST_F(NavMeshSurfaceTest, BuildsActiveSourcesOnItsLayersOnly) {
    layout.storeys = 3;
    BuildHotel(layout, 2);  // storey 2 inactive
    GameObject* nav = GameObject::Create("Navigation");
    surface = nav->AddComponent<NavMeshSurface>();
    surface->setLayerMask(~(1u << (layout.layerBase + 1)));  // leave storey 1 out
    world.Step();
    EXPECT_TRUE(OnSurface(Floor(0, 30, 5)));
    EXPECT_FALSE(OnSurface(Floor(1, 30, 5)));  // layer filtered
    EXPECT_FALSE(OnSurface(Floor(2, 30, 5)));  // inactive
    surface->setLayerMask(0xFFFFFFFFu);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(OnSurface(Floor(1, 30, 5)));
    EXPECT_FALSE(OnSurface(Floor(2, 30, 5)));
    EXPECT_EQ(surface->buildCount(), 2);
}

TEST_F(NavMeshSurfaceTest, BlockingBoxCutsTheFloorWithAgentClearance) {
    // A 2 × 2 counter standing on the lobby floor.
    GameObject* counter = GameObject::Create("Counter");
    AddBox(*counter, "Box", {19, 0, 9}, {21, 1.2f, 11}, /*walkable=*/false);
    Build(1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 10}, 1.2f, NavMesh::AllAreas, hit));
    // Nearest floor: the counter's half width (1) plus the agent radius (0.5).
    ASSERT_TRUE(NavMesh::SamplePosition({20, 0, 10}, 2.5f, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    // Its top is not floor either.
    EXPECT_FALSE(NavMesh::SamplePosition({20, 1.2f, 10}, 0.5f, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshSurfaceTest, TriangleMeshFacesTheClockwiseSideOnly) {
    // A 4 × 4 platform well away from the hotel, in both windings.
    struct Case {
        const char* what;
        std::vector<int> triangles;
        bool floor;
    };
    const Case cases[] = {
        {"clockwise seen from above", {0, 1, 2, 0, 2, 3}, true},
        {"counter-clockwise seen from above", {0, 2, 1, 0, 3, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject* go = GameObject::Create("Platform");
        go->transform()->setPosition({100, 1, 100});
        go->AddComponent<NavMeshSource>()->SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}},
                                                   c.triangles);
        GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        w.Step();
        EXPECT_EQ(OnSurface({100, 1, 100}, 0.5f), c.floor);
    }
}

TEST_F(NavMeshSurfaceTest, AsyncRequestsCoalesceAndSwapOnTheMainThread) {
    layout.storeys = 3;
    storeys_ = BuildHotel(layout, 2);
    surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    world.Step();
    int rebuilt = 0;
    surface->rebuilt.Add(this, [&] { ++rebuilt; });

    // Three requests in one frame: one build.
    surface->RebuildAsync();
    surface->UpdateNavMesh();
    surface->RebuildAsync();
    EXPECT_TRUE(surface->isRebuilding());
    EXPECT_EQ(surface->buildCount(), 1);  // nothing happens before the next navigation step
    CompleteRebuild();
    EXPECT_EQ(surface->buildCount(), 2);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(surface->isRebuilding());

    // A request while a build runs is served by one follow-up build of the state at its
    // launch: storey 2, opened after the first launch, is in the second build only.
    surface->RebuildAsync();
    world.Step();  // launched
    ASSERT_TRUE(NavigationSystem::Current()->rebuildRunning());
    storeys_[2]->SetActive(true);
    surface->RebuildAsync();
    surface->RebuildAsync();
    NavigationSystem::Current()->WaitForRebuildJob();
    world.Step();  // first result swapped in, follow-up launched
    EXPECT_EQ(surface->buildCount(), 3);
    EXPECT_FALSE(OnSurface(Floor(2, 30, 5)));
    EXPECT_TRUE(surface->isRebuilding());
    NavigationSystem::Current()->WaitForRebuildJob();
    world.Step();
    EXPECT_EQ(surface->buildCount(), 4);
    EXPECT_TRUE(OnSurface(Floor(2, 30, 5)));
    EXPECT_EQ(rebuilt, 3);
    surface->rebuilt.RemoveAllOf(this);
}

TEST_F(NavMeshSurfaceTest, SynchronousBuildOvertakesARunningRebuild) {
    layout.storeys = 2;
    storeys_ = BuildHotel(layout, 1);
    surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    world.Step();
    surface->RebuildAsync();
    world.Step();  // launched with storey 1 inactive
    storeys_[1]->SetActive(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(OnSurface(Floor(1, 30, 5)));
    NavigationSystem::Current()->WaitForRebuildJob();
    world.Step();
    // The older result is dropped instead of taking storey 1 away again.
    EXPECT_EQ(surface->buildCount(), 2);
    EXPECT_TRUE(OnSurface(Floor(1, 30, 5)));
    EXPECT_FALSE(surface->isRebuilding());
}

TEST_F(NavMeshSurfaceTest, FirstBuildWaitsForStartAndCoversEarlierRequests) {
    // The game opens storeys (and asks for rebuilds) while the scene's objects are created,
    // before the surface's Start: those requests are covered by the Start build.
    layout.storeys = 2;
    BuildHotel(layout);
    surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->RebuildAsync();
    EXPECT_EQ(surface->buildCount(), 0);
    world.Step();
    EXPECT_EQ(surface->buildCount(), 1);
    EXPECT_FALSE(surface->isRebuilding());
    EXPECT_FALSE(NavigationSystem::Current()->rebuildRunning());
    EXPECT_TRUE(OnSurface(Floor(1, 30, 5)));
}

TEST_F(NavMeshSurfaceTest, FailedBuildKeepsThePreviousMesh) {
    Build(1);
    LogCapture logs;
    NavMeshBuildSettings bad;
    bad.cellSize = 0.0f;
    surface->setSettings(bad);
    const Status s = surface->BuildNavMesh();
    EXPECT_FALSE(s);
    EXPECT_FALSE(surface->lastBuildStatus());
    EXPECT_TRUE(logs.ContainsFragment("Navigation build failed: "));
    EXPECT_TRUE(OnSurface(Floor(0, 30, 5)));
    EXPECT_EQ(surface->buildCount(), 1);
    // The same for an asynchronous one.
    surface->RebuildAsync();
    CompleteRebuild();
    EXPECT_EQ(surface->buildCount(), 1);
    EXPECT_TRUE(OnSurface(Floor(0, 30, 5)));
}

TEST_F(NavMeshSurfaceTest, OneSurfacePerWorld) {
    Build(1);
    LogCapture logs;
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<NavMeshSurface>();
    EXPECT_TRUE(logs.ContainsFragment("Only one NavMeshSurface per world is used"));
    EXPECT_FALSE(second->BuildNavMesh());
    world.Step();
    EXPECT_EQ(second->buildCount(), 0);
    // With the first one disabled its mesh goes, and the second may take over.
    surface->setEnabled(false);
    EXPECT_FALSE(OnSurface(Floor(0, 30, 5)));
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_TRUE(second->BuildNavMesh());
    EXPECT_TRUE(OnSurface(Floor(0, 30, 5)));
}

TEST(NavMeshSurfaceLifetime, WorldEndingDuringARebuildJoinsTheWorker) {
    // Under ASan this catches the worker writing into a freed job.
    for (int i = 0; i < 3; ++i) {
        World world;
        HotelLayout layout;
        layout.storeys = 4;
        BuildHotel(layout);
        auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        world.Step();
        surface->RebuildAsync();
        world.Step();
        EXPECT_TRUE(NavigationSystem::Current()->rebuildRunning());
    }
    EXPECT_EQ(NavigationSystem::Current(), nullptr);
}

TEST_F(NavMeshSurfaceTest, AFixedSwapComesThatManyStepsOrThatMuchGameTimeAfterTheLaunchWhateverTheWorker) {
    // A fixed-step run must not depend on how fast the machine builds.
    struct Case {
        int frames;
        double seconds;  // takes precedence; three 1/60 s steps sum to a hair off 0.05
    };
    layout.storeys = 3;
    storeys_ = BuildHotel(layout, 2);
    surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    world.Step();
    for (const Case& c : {Case{3, 0}, Case{0, 0.05}, Case{100, 0.05}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.seconds << " s");
        NavigationSystem::fixedSwapFrames = c.frames;
        NavigationSystem::fixedSwapSeconds = c.seconds;
        const int builds = surface->buildCount();
        surface->RebuildAsync();
        world.Step();  // launched
        ASSERT_TRUE(NavigationSystem::Current()->rebuildRunning());
        NavigationSystem::Current()->WaitForRebuildJob();  // done early: still not swapped
        world.Step();
        world.Step();
        EXPECT_EQ(surface->buildCount(), builds);
        world.Step();  // the third step after the launch
        EXPECT_EQ(surface->buildCount(), builds + 1);
        EXPECT_FALSE(surface->isRebuilding());
    }
    NavigationSystem::fixedSwapFrames = 0;
    NavigationSystem::fixedSwapSeconds = 0;
}

}  // namespace
}  // namespace Engine::NavTest
