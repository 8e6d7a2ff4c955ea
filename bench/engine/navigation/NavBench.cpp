#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../../../tests/engine/navigation/NavTestLevel.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

namespace {

using namespace Engine;

// The benchmark hotel: 26 storeys of 40 × 20, 3.5 apart, a stair between each pair.
NavTest::HotelLayout Hotel26() {
    NavTest::HotelLayout h;
    h.storeys = 26;
    return h;
}

struct QuietLog {
    QuietLog() { Log::SetConsoleEnabled(false); }
};

struct NavScene {
    World world;
    NavTest::HotelLayout layout = Hotel26();
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::mt19937 rng{12345};

    explicit NavScene(int storeys = 26, NavMeshBuildSettings settings = {}) {
        layout.storeys = storeys;
        NavTest::BuildHotel(layout);
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>(settings);
        world.Step();
    }

    Vector3 RandomPoint(int storey) {
        std::uniform_real_distribution<float> x(1.0f, layout.width - 1.0f), z(1.0f, layout.stairZ - 1.0f);
        return {x(rng), static_cast<float>(storey) * layout.storeyHeight, z(rng)};
    }

    // Agents spread evenly over `storeys` storeys, each walking to a random point of its storey.
    void SpawnWalkers(int count, int storeys) {
        for (int i = 0; i < count; ++i) {
            const int k = i % storeys;
            GameObject* go = GameObject::Create("Walker");
            go->transform()->setPosition(RandomPoint(k));
            NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
            a->SetDestination(RandomPoint(k));
            agents.push_back(a);
        }
        world.RunFrames(30);  // first paths found, everyone under way
    }

    // Keeps the crowd busy: arrivals get a new target, as the game's states would give.
    void Retarget(int storeys) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (!a->pathPending() && a->remainingDistance() < 0.5f)
                a->SetDestination(RandomPoint(static_cast<int>(i) % storeys));
        }
    }
};

// One frame of the navigation step with 300 agents walking at high-quality avoidance:
// crowd update, parameter sync and transform write-back. Arg: storeys they spread over
// (26: about a dozen per storey; 1: all 300 on one 40 × 20 floor).
void BM_NavCrowdStep300Agents(benchmark::State& state) {
    QuietLog quiet;
    const int storeys = static_cast<int>(state.range(0));
    NavScene scene(26);
    scene.SpawnWalkers(300, storeys);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Retarget(storeys);
        state.ResumeTiming();
        scene.world.Step();
    }
    state.counters["agents"] = static_cast<double>(scene.agents.size());
}
BENCHMARK(BM_NavCrowdStep300Agents)->Arg(26)->Arg(1)->Unit(benchmark::kMillisecond);

// The worker's whole job for the 26-storey hotel: Recast voxelisation, Detour tiles and
// the new crowd. Args: tile threads (0: the default, up to 4); tile size in cells (0: the
// default 64); partition (0: flood, the default; 1: Recast's watershed, for comparison).
void BM_NavBuild26Storeys(benchmark::State& state) {
    QuietLog quiet;
    NavScene scene(26);
    NavMeshBuildInput input = NavigationSystem::Current()->Collect();
    input.settings.buildThreads = static_cast<int>(state.range(0));
    if (state.range(1) > 0) input.settings.tileSize = static_cast<int>(state.range(1));
    if (state.range(2) == 1) input.settings.partition = NavMeshBuildSettings::Partition::Watershed;
    int polygons = 0;
    for (auto _ : state) {
        auto built = NavMeshBuilder::Build(input);
        if (!built) {
            state.SkipWithError(built.error().c_str());
            break;
        }
        auto crowd = NavCrowd::Create(*built.value(), 64, 0.5f);
        polygons = built.value()->polygonCount();
        benchmark::DoNotOptimize(crowd);
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = input.geometry.triangleCount();
}
BENCHMARK(BM_NavBuild26Storeys)
    ->ArgsProduct({{1, 2, 0}, {0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Main-thread part of launching a rebuild: copying the 26 storeys' sources.
void BM_NavCollectSources26Storeys(benchmark::State& state) {
    QuietLog quiet;
    NavScene scene(26);
    for (auto _ : state) {
        NavMeshBuildInput input = NavigationSystem::Current()->Collect();
        benchmark::DoNotOptimize(input);
    }
}
BENCHMARK(BM_NavCollectSources26Storeys)->Unit(benchmark::kMicrosecond);

// Main-thread stall of the swap: install a built 26-storey mesh and crowd, re-place 300
// walking agents on it and ask for their destinations again.
void BM_NavSwap300Agents(benchmark::State& state) {
    QuietLog quiet;
    NavScene scene(26);
    scene.SpawnWalkers(300, 26);
    NavigationSystem* sys = NavigationSystem::Current();
    std::uint64_t generation = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = sys->mesh()->Clone();  // stands in for the worker's fresh build
        auto crowd = NavCrowd::Create(*data, sys->crowd()->capacity(), sys->crowd()->maxAgentRadius());
        state.ResumeTiming();
        sys->Install(std::move(data), std::move(crowd), ++generation);
        state.PauseTiming();
        scene.world.Step();  // paths found again before the next swap
        scene.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavSwap300Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
