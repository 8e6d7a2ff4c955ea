#pragma once

// Fixture shared by the navigation tests: a world with the box hotel and its surface.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NavTestLevel.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

namespace Engine::NavTest {

class NavWorldTest : public ::testing::Test {
protected:
    /// The hotel with `storeys` storeys of which the first `active` are active (all for −1),
    /// then the surface; one frame runs, in whose start step the surface builds.
    void Build(int storeys, int active = -1, NavMeshBuildSettings settings = {}) {
        layout.storeys = storeys;
        storeys_ = BuildHotel(layout, active);
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>(settings);
        world.Step();
        ASSERT_EQ(surface->buildCount(), 1);
    }

    NavMeshAgent* Spawn(Vector3 at, NavMeshAgentSettings settings = {}, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        return go->AddComponent<NavMeshAgent>(settings);
    }

    /// Steps until `done` holds (checked after each frame); false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (done()) return true;
        }
        return false;
    }

    /// Launches the asked-for rebuild, waits for its worker, and swaps it in.
    void CompleteRebuild() {
        world.Step();
        NavigationSystem::Current()->WaitForRebuildJob();
        world.Step();
    }

    static bool Near(Vector3 a, Vector3 b, float tolerance) { return Vector3::Distance(a, b) <= tolerance; }

    /// A point on storey k's floor (the surface lies within half a cell of it).
    Vector3 Floor(int k, float x, float z) const {
        return {x, static_cast<float>(k) * layout.storeyHeight, z};
    }

    World world;
    HotelLayout layout;
    NavMeshSurface* surface = nullptr;
    std::vector<GameObject*> storeys_;
};

}  // namespace Engine::NavTest
