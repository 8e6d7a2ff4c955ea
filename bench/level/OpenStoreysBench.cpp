#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/player/VariableJoystick.h"
#include "level/PorterBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"

namespace {

using namespace Halcyra::Level;

// The shipped hotel with the porter walking circles in the lobby, and the first `open`
// storeys switched on the way the game does it (their root set active in a running world).
// Bench-only: the game opens storeys one by one through the floor building.
struct OpenHotel {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Halcyra::GamePlay::VariableJoystick* joystick = nullptr;
    Engine::GameObject* porter = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::InputInjector> input;
    Engine::Vector2 base;
    float angle = 0;
    std::string error;

    explicit OpenHotel(int open) {
        Engine::Log::SetConsoleEnabled(false);
        auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
        if (!level) {
            error = level.error();
            return;
        }
        world.RegisterScene("Hotel", [&](Engine::Scene&) {
            BuildElevatorStops(world, level.value(), BuildHotelStructure(world, level.value()));
            joystick = BuildJoystick();
            porter = BuildPorter(level.value().lobby.playerSpawn.position);
        });
        world.LoadScene("Hotel");
        world.RunFrames(5);
        for (Engine::GameObject* root : world.GetActiveScene()->GetRootGameObjects())
            for (int n = 0; n < open; ++n)
                if (root->name() == "Storey " + std::to_string(n)) root->SetActive(true);
        camera = world.FindFirstObjectByType<Engine::Camera>();
        input = std::make_unique<Engine::InputInjector>(Engine::Input::For(world));
        base = joystick->baseCenter();
        input->TouchDown(0, base);
        world.RunFrames(5);
    }

    void WalkFrame() {
        angle += 0.03f;
        input->TouchMove(0, base + Engine::Vector2{std::cos(angle), std::sin(angle)} * 80.0f);
        world.Step();
    }
};

// One headless frame (no drawing) with 2 or 26 open storeys.
void BM_HotelFrameOpenStoreys(benchmark::State& state) {
    OpenHotel hotel(static_cast<int>(state.range(0)));
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    for (auto _ : state) hotel.WalkFrame();
    state.counters["renderers"] = static_cast<double>(Engine::MeshRenderer::Enabled().size());
    if (const auto* physics = Engine::PhysicsWorld::Find(hotel.world)) {
        state.counters["colliders"] = physics->colliderCount();
        state.counters["contacts"] = physics->contactCount();
    }
}
BENCHMARK(BM_HotelFrameOpenStoreys)->Arg(2)->Arg(26)->Unit(benchmark::kMicrosecond);

// The game view's instance lists (main camera, porter's storey layers) built after each
// frame, with 2 or 26 open storeys; the frame itself is not timed.
void BM_HotelGameViewInstanceLists(benchmark::State& state) {
    OpenHotel hotel(static_cast<int>(state.range(0)));
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    Engine::SceneBatcher batcher;
    int drawn = 0;
    for (auto _ : state) {
        hotel.WalkFrame();
        const auto start = std::chrono::steady_clock::now();
        const Engine::SceneBatches& b = batcher.Build(&hotel.world, Engine::CameraView::From(*hotel.camera));
        benchmark::DoNotOptimize(&b);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        drawn = b.instanceCount;
    }
    state.counters["renderers"] = static_cast<double>(Engine::MeshRenderer::Enabled().size());
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_HotelGameViewInstanceLists)->Arg(2)->Arg(26)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
