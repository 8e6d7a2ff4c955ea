#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/floors/Floor.h"
#include "level/hotel/CandidateBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"

namespace {

using namespace Halcyra::Level;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Opening one storey in play: the candidate and its shell activate, the floor registers and
// asks for a navigation rebuild; the frames until the new mesh is swapped in run on. The
// iteration time is the main thread's (opening plus every frame while the worker builds);
// "stall ms" is the longest single main-thread step of them, "rebuild ms" the wall time from
// the request to the swap (the worker's build of the whole hotel so far).
void BM_OpenStoreyInPlay(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        BuildElevatorStops(world, level.value(), BuildHotelStructure(world, level.value()));
    });
    world.LoadScene("Hotel");
    world.RunFrames(5);
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    int storey = 2;
    double stall = 0, rebuild = 0;
    for (auto _ : state) {
        Engine::GameObject* root = nullptr;
        for (Engine::GameObject* go : world.GetActiveScene()->GetRootGameObjects())
            if (go->name() == "Storey " + std::to_string(storey)) root = go;
        Engine::Transform* candidate =
            root ? root->transform()->Find(CandidateName(Halcyra::GamePlay::FloorSystem::FloorType::ROOMS))
                 : nullptr;
        auto* floor = candidate
                          ? candidate->gameObject()->GetComponent<Halcyra::GamePlay::FloorSystem::Floor>()
                          : nullptr;
        if (!floor) {
            state.SkipWithError("no closed storey left");
            break;
        }
        const auto requested = Clock::now();
        auto t0 = Clock::now();
        floor->OpenFloor();
        double longest = Ms(Clock::now() - t0);
        while (surface->isRebuilding()) {
            t0 = Clock::now();
            world.Step();
            longest = std::max(longest, Ms(Clock::now() - t0));
        }
        rebuild = std::max(rebuild, Ms(Clock::now() - requested));
        stall = std::max(stall, longest);
        ++storey;
    }
    state.counters["stall ms"] = stall;
    state.counters["rebuild ms"] = rebuild;
}
BENCHMARK(BM_OpenStoreyInPlay)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
