/*
 * Times whole elevator rides in a headless hotel built from the default level file, one ride per
 * iteration. Setup has a fixed order: load the scene, open storey 2, unlock the stops at both
 * ends, hand two guests to the guest manager, then run frames until things settle. The loop then
 * sends the elevator up and down in turn and steps the world until the manager reports the ride
 * over.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/FloorType.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorDoorTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUI.h"
#include "game/floors/Floor.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestManager.h"
#include "game/persistence/SaveManager.h"
#include "level/ElevatorPanelBuilder.h"
#include "level/HudBuilder.h"
#include "level/PorterBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"

namespace {

using namespace Halcyra;
using namespace Halcyra::Level;

// Matches the exact name among the scene's root objects, so 2 finds "Storey 2", and returns null
// when no root has it. A storey that is found must have an "Elevator" child, because the result of
// Find is dereferenced at once.
Engine::GameObject* StopOf(Engine::World& world, int n) {
    for (Engine::GameObject* go : world.GetActiveScene()->GetRootGameObjects())
        if (go->name() == "Storey " + std::to_string(n))
            return go->transform()->Find("Elevator")->gameObject();
    return nullptr;
}

// Whole rides of the porter with two following guests between the lobby and storey 2 of the
// shipped hotel (navigation built, HUD and panel live): from the button press through the
// fade, the move and the fade back. The time is the game logic of every frame of the ride
// (World::Step, headless); "worst_ms" is the slowest single frame seen.
void BM_ElevatorRideFrames(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::PlayerPrefs::DeleteAll();
    // A fixed seed makes each run start from the same random sequence, which keeps timings
    // comparable.
    Engine::Random::Seed(5);
    auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->setTag(Engine::Camera::kMainCameraTag);
        camera->AddComponent<Engine::Camera>();
        Engine::GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
        Engine::GameObject* hud = Engine::GameObject::Create("UISystems");
        BuildHud(*hud);
        BuildElevatorPanel(*hud);
        Engine::GameObject::Create("GuestManager")->AddComponent<GamePlay::Guests::GuestManager>();
        // The returned frame is passed on to the elevator builder, so the structure has to come
        // first.
        const HotelFrame hotel = BuildHotelStructure(world, level.value());
        BuildElevators(world, level.value(), hotel);
        BuildJoystick();
        BuildPorter(level.value().lobby.playerSpawn.position);
    });
    world.LoadScene("Hotel");
    world.RunFrames(5);
    // Storey 2's floor sits on its rooms candidate, which the floor building would open.
    GamePlay::FloorSystem::Floor* storey2 = nullptr;
    // Id and type must both match. There is no early exit, so the last match wins if there are
    // several.
    for (auto* f : world.FindObjectsByType<GamePlay::FloorSystem::Floor>(true))
        if (f->floorId == 2 && f->floorType == GamePlay::FloorSystem::FloorType::ROOMS) storey2 = f;
    if (!storey2) {
        state.SkipWithError("no candidate for storey 2");
        return;
    }
    storey2->OpenFloor();
    // Storeys 0 and 2 are the two ends of every ride, so both stops are unlocked before the first
    // one.
    for (int n : {0, 2}) StopOf(world, n)->GetComponent<ElevatorSystem::Elevator>()->InstantUnlock();
    auto* manager = ElevatorSystem::ElevatorManager::Instance();
    for (int i = 0; i < 2; ++i) {
        auto* go = world.CreateGameObject("Guest " + std::to_string(i));
        go->transform()->setPosition(level.value().lobby.playerSpawn.position);
        go->AddComponent<GamePlay::Guests::GuestAgent>();
        auto* guest = go->AddComponent<GamePlay::Guests::Guest>();
        GamePlay::Guests::GuestManager::Instance()->guestsCollectedByPlayers.emplace_back(guest);
    }
    // 120 steps of 1/60 s give two seconds of game time, all outside the measurement.
    world.RunFrames(120);  // the navigation rebuild for storey 2 lands

    double worst = 0;
    long frames = 0;
    int target = 2;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleared before each ride request, with the timer paused so that the reset is not
        // counted.
        manager->elevatorUsed = false;
        state.ResumeTiming();
        manager->MoveToAnotherFloor(target);
        // The world steps at least once before IsRiding is asked, so every ride counts one frame
        // or more.
        do {
            // This clock covers only the step. The cost of MoveToAnotherFloor goes into the
            // benchmark's own time but not into worst_ms.
            const auto start = std::chrono::steady_clock::now();
            world.Step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            ++frames;
        } while (manager->IsRiding());
        // Flips between the two ends: 2 - 2 = 0 sends the next ride to the lobby, and 2 - 0 = 2
        // sends the one after it back up.
        target = 2 - target;
    }
    state.counters["worst_ms"] = worst;
    // An average over both directions: 300 frames in 2 rides would give 150.
    state.counters["frames/ride"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ElevatorRideFrames)->Unit(benchmark::kMillisecond);

}  // namespace
