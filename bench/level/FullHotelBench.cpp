#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/core/SceneObjectExtension.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableProductData.h"
#include "game/core/FloorType.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/FloorSelector.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestSpawner.h"
#include "game/persistence/SaveManager.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"
#include "game/staff/HelperStateMachine.h"
#include "game/staff/ProcessStation.h"
#include "level/GameSession.h"
#include "level/Scenes.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"

namespace {

using namespace Halcyra;
using Engine::GameObject;
using Clock = std::chrono::steady_clock;
namespace Floors = GamePlay::FloorSystem;
namespace Rooms = GamePlay::RoomSystem;
namespace Guests = GamePlay::Guests;
using Keys = Zember::Ostrin::PlayerPrefKeys::Key;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr int kWalkers = 200;

// What goes on in the hotel while measured.
struct Play {
    bool roomsBought = true;  ///< Every room of every storey bought; else all locked.
    bool occupied = true;     ///< Every bought room holds a settled group.
    int walkers = kWalkers;   ///< Guests walking over the room storeys.
    bool arrivals = true;     ///< The spawner sends groups to the lobby.
    /// Storeys cycle through rooms, spa, pool, diner and gym; every utility storey has its
    /// four stations (each busy with a product that takes for ever) and its helper; the
    /// five bellboys are hired.
    bool staffed = false;
};

// The utility kinds in the order the storeys offer their candidates (after ROOMS).
constexpr const char* kUtilityNames[] = {"SPA", "POOL", "DINER", "GYM"};

// A late game as its save has it: storeys 2 to `lastBuilt` built as rooms (the first
// candidate), every room bought, no ads. The game scene itself, built by its registered builder.
struct FullHotel {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    std::mt19937 rng{2611};
    std::map<int, std::vector<Engine::Vector3>> points;  ///< Walk targets per storey.
    std::vector<Guests::GuestAgent*> walkers;
    std::vector<int> walkerStorey;
    int settledGroups = 0, settledGuests = 0;
    std::string error;
    float savedStay = RemoteSet::ConfigurableProductData::RoomProcessTime;

    bool staffed = false;
    std::vector<GamePlay::Agents::HelperStateMachine*> helpers;
    float savedTimes[4] = {RemoteSet::ConfigurableProductData::BottleProcessTime,
                           RemoteSet::ConfigurableProductData::StoneProcessTime,
                           RemoteSet::ConfigurableProductData::FoodProcessTime,
                           RemoteSet::ConfigurableProductData::TowelProcessTime};

    explicit FullHotel(int lastBuilt, Play play = {}) {
        staffed = play.staffed;
        Engine::Log::SetConsoleEnabled(false);
        Engine::Screen::SetSize(540, 1170);
        // The app's swap: a fixed game time after the launch.
        Engine::NavigationSystem::fixedSwapSeconds = Level::GameSession::kNavigationSwapSeconds;
        Engine::PlayerPrefs::DeleteAll();
        if (auto loaded = Level::HotelLevel::Load(); !loaded) {
            error = loaded.error();
            return;
        }
        Engine::PlayerPrefs::SetInt(Keys::IsAdsEnable, 0);
        for (int s = 2; s <= lastBuilt; ++s) {
            const int kind = staffed ? s % 5 : 0;
            Engine::PlayerPrefs::SetInt(Keys::FloorSelected(s), 1);
            Engine::PlayerPrefs::SetInt(Keys::FloorSelectedIndex(s), kind);
            if (kind == 0) continue;
            for (int i = 1; i < 4; ++i)
                Engine::PlayerPrefs::SetInt(
                    Keys::UnlockableIsUnlocked(std::to_string(s) + "_ProcessStation_" + std::to_string(i)),
                    1);
            Engine::PlayerPrefs::SetInt(
                Keys::UnlockableIsUnlocked(std::string(kUtilityNames[kind - 1]) + "_" + std::to_string(s) +
                                           "_UtilityHelper_0"),
                1);
        }
        if (staffed) {
            RemoteSet::ConfigurableProductData::BottleProcessTime = 1.0e7f;
            RemoteSet::ConfigurableProductData::StoneProcessTime = 1.0e7f;
            RemoteSet::ConfigurableProductData::FoodProcessTime = 1.0e7f;
            RemoteSet::ConfigurableProductData::TowelProcessTime = 1.0e7f;
        }
        Engine::PlayerPrefs::SetInt(Keys::SelectedFloorIndex, lastBuilt - 1);
        for (int s = 1; s <= Floors::Floor::kTopFloor && play.roomsBought; ++s)
            for (int n = 1; n <= 5; ++n) {
                char id[32];
                std::snprintf(id, sizeof id, "%d_Room_%02d", s, n);
                Engine::PlayerPrefs::SetInt(Keys::UnlockableIsUnlocked(id), 1);
            }
        // Every room stays occupied for the whole run (a stay is 10 s by default).
        RemoteSet::ConfigurableProductData::RoomProcessTime = 1.0e7f;
        Level::RegisterScenes(world);
        world.LoadScene(Level::kHotelScene);
        world.RunFrames(3);
        auto* spawner = world.FindFirstObjectByType<Guests::GuestSpawner>();
        auto* rooms = Rooms::RoomManager::Instance();
        if (!spawner || spawner->guestGroupList.empty() || !rooms) {
            error = "no guest spawner or room manager";
            return;
        }
        if (!play.arrivals) spawner->StopAllRoutines();
        // Wait for the first rebuild of the hotel as saved.
        if (auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>())
            for (int i = 0; i < 600 && surface->isRebuilding(); ++i) world.Step();

        for (const auto& handle : rooms->allRooms) {
            Rooms::Room* room = handle.get();
            if (!room) continue;
            auto& list = points[room->FloorNumber()];
            if (const GamePlay::MoneyDropZone* pile = room->moneyDropZone.get())
                list.push_back(pile->transform()->position());
            if (const Engine::Transform* place = room->luggagePlacePoint.get())
                list.push_back(place->position());
        }

        // Every empty room gets a group, settled as the drop zone settles one: reserved,
        // serviced, the guests sent to its rest places, occupied.
        std::vector<std::pair<Rooms::Room*, Guests::GuestGroup*>> settling;
        std::vector<Engine::Handle<Rooms::Room>> empty = rooms->emptyRooms;
        if (!play.occupied) empty.clear();
        for (const auto& handle : empty) {
            Rooms::Room* room = handle.get();
            const Engine::Transform* place = room ? room->luggagePlacePoint.get() : nullptr;
            if (!place) continue;
            Guests::GuestGroup* group = MakeGroup(*spawner, place->position(), room->gameObject()->layer());
            if (!group) continue;
            rooms->ReserveRoom(room);
            group->AssignRoom(room);
            rooms->ServiceRoom(room);
            settling.emplace_back(room, group);
        }
        world.Step();
        for (auto [room, group] : settling) {
            for (const auto& guest : group->guests)
                if (Guests::GuestAgent* agent = guest ? guest->GuestAgent() : nullptr) {
                    agent->IsSettling = true;
                    agent->Rest(room->GetAvailableRestPlace(), Guests::GuestAgent::kDefaultSpeed);
                    ++settledGuests;
                }
            room->OnRoomOccupied.Invoke();
            room->OccupyRoom(group);
            ++settledGroups;
        }

        if (staffed) Staff();
        // 200 guests walking over the open room storeys, from one target of their storey to another.
        std::vector<int> storeys;
        for (const auto& [storey, list] : points)
            if (!list.empty() && Floors::FloorManager::Instance()->GetFloor(storey))
                storeys.push_back(storey);
        if (storeys.empty() && play.walkers > 0) {
            error = "no open storey with rooms";
            return;
        }
        for (std::size_t i = 0; static_cast<int>(walkers.size()) < play.walkers; ++i) {
            const int storey = storeys[i % storeys.size()];
            Guests::GuestGroup* group =
                MakeGroup(*spawner, Pick(storey), Floors::StoreyLayers::LayerOf(storey));
            if (!group) break;
            for (const auto& guest : group->guests)
                if (Guests::GuestAgent* agent = guest ? guest->GuestAgent() : nullptr) {
                    if (static_cast<int>(walkers.size()) == play.walkers) break;
                    walkers.push_back(agent);
                    walkerStorey.push_back(storey);
                }
        }
        world.Step();
        for (std::size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->WalkToPoint(Pick(walkerStorey[i]), Guests::GuestAgent::kDefaultSpeed);
        // Ten seconds of play: the guests spread out, the piles start to fill.
        for (int i = 0; i < 600; ++i) Frame();
        // Then the piles keep what they hold: rooms still pay, onto each pile's top bundle (as
        // a full pile does), so no bundle is added while measured, however fast the machine.
        if (auto* money = GamePlay::MoneyManager::Instance()) money->moneyVisualLimit = 0;
    }
    ~FullHotel() {
        RemoteSet::ConfigurableProductData::RoomProcessTime = savedStay;
        RemoteSet::ConfigurableProductData::BottleProcessTime = savedTimes[0];
        RemoteSet::ConfigurableProductData::StoneProcessTime = savedTimes[1];
        RemoteSet::ConfigurableProductData::FoodProcessTime = savedTimes[2];
        RemoteSet::ConfigurableProductData::TowelProcessTime = savedTimes[3];
        Engine::NavigationSystem::fixedSwapSeconds = 0;
        Engine::Screen::ResetSize();
    }

    // The five bellboys hired, each bought station given a product it uses for ever.
    void Staff() {
        for (auto* record : world.FindObjectsByType<GamePlay::Staff::HelperData>(true)) record->Hire(false);
        for (auto* station : world.FindObjectsByType<GamePlay::ProcessStation>()) {
            const GamePlay::ProductStack* grid = station->customerStack.get();
            const GameObject* item =
                grid && grid->productData ? grid->productData->productTemplate.get() : nullptr;
            if (!item) continue;
            GameObject* made = world.Instantiate(*item);
            station->InsertProduct(made->GetComponent<GamePlay::StackableProduct>());
        }
        world.Step();
        for (auto* machine : world.FindObjectsByType<GamePlay::Agents::HelperStateMachine>())
            helpers.push_back(machine);
    }

    Engine::Vector3 Pick(int storey) {
        const auto& list = points[storey];
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
        return list[pick(rng)];
    }

    // A random group template made at `at` on `layer` (what the spawner makes, without the counter).
    Guests::GuestGroup* MakeGroup(Guests::GuestSpawner& spawner, Engine::Vector3 at, int layer) {
        std::uniform_int_distribution<std::size_t> pick(0, spawner.guestGroupList.size() - 1);
        const GameObject* kind = spawner.guestGroupList[pick(rng)].get();
        if (!kind) return nullptr;
        GameObject* made = world.Instantiate(*kind, at, Engine::Quaternion::Identity(), nullptr);
        if (!made) return nullptr;
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*made, layer);
        return made->GetComponent<Guests::GuestGroup>();
    }

    // The walkers' next orders, as the game's own callers would give them on arrival.
    void Orders() {
        for (std::size_t i = 0; i < walkers.size(); ++i)
            if (walkers[i]->reachedTargetPoint)
                walkers[i]->WalkToPoint(Pick(walkerStorey[i]), Guests::GuestAgent::kDefaultSpeed);
    }
    void Frame() {
        Orders();
        world.Step();
    }
    int WalkingNow() const {
        int moving = 0;
        for (Guests::GuestAgent* w : walkers)
            if (const Engine::NavMeshAgent* a = w->NavigationAgent(); a && a->velocity().Magnitude() > 0.5f)
                ++moving;
        return moving;
    }
    void Count(benchmark::State& state) const {
        const auto* rooms = Rooms::RoomManager::Instance();
        if (const auto* floors = Floors::FloorManager::Instance())
            state.counters["storeys"] = static_cast<double>(floors->Floors().size());
        state.counters["rooms"] = rooms ? static_cast<double>(rooms->allRooms.size()) : 0;
        state.counters["occupied"] = settledGroups;
        state.counters["resting"] = settledGuests;
        state.counters["walking"] = WalkingNow();
        if (auto* nav = Engine::NavigationSystem::Current()) state.counters["agents"] = nav->agentCount();
        state.counters["renderers"] = static_cast<double>(Engine::MeshRenderer::Enabled().size());
        if (staffed) {
            state.counters["helpers"] = static_cast<double>(helpers.size());
            int processing = 0;
            for (const auto* station : world.FindObjectsByType<GamePlay::ProcessStation>())
                if (station->isProcessing) ++processing;
            state.counters["stations busy"] = processing;
        }
    }
};

// Pins the calling thread, and the threads it starts, to CPU 0 while it lives: one core, as a
// phone gives a game (navigation workers then share it with the frame).
class OneCore {
public:
    explicit OneCore(bool pin) {
        if (!pin || sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCore() {
        if (pinned_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_{};
    bool pinned_ = false;
};

// The headless frame of the full hotel: 26 storeys, every room occupied, guests walking
// (arg 0); arg 1 = 1 runs on one core (CPU 0). "crowd us" is Detour's crowd update within
// the frame, "rest us" everything else, "agent part / crowd" the engine's whole agent step
// (placement, crowd parameters, the update, transform writes) over the update alone.
void BM_FullHotelFrame(benchmark::State& state) {
    OneCore core(state.range(1) != 0);
    FullHotel hotel(Floors::Floor::kTopFloor, {.walkers = static_cast<int>(state.range(0))});
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    Engine::NavigationSystem* nav = Engine::NavigationSystem::Current();
    double frame = 0, crowd = 0, agents = 0;
    for (auto _ : state) {
        hotel.Orders();
        const auto start = Clock::now();
        hotel.world.Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frame += seconds;
        crowd += nav->lastCrowdUpdateSeconds();
        agents += nav->lastAgentStepSeconds();
    }
    hotel.Count(state);
    const double n = static_cast<double>(state.iterations());
    state.counters["crowd us"] = crowd * 1e6 / n;
    state.counters["rest us"] = (frame - crowd) * 1e6 / n;
    state.counters["agent part / crowd"] = crowd > 0 ? agents / crowd : 0;
}
BENCHMARK(BM_FullHotelFrame)
    ->ArgNames({"walkers", "one core"})
    ->Args({200, 0})
    ->Args({1000, 0})
    ->Args({200, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

// The game scene as a player builds it, without walkers: storeys 0 to arg 0 − 1 built as
// rooms. Arg 1 = 0: no guests, every room locked (its padlock and price on show); 1: every
// room bought and empty, and groups arrive at the lobby as the spawner sends them.
void BM_GameSceneFrame(benchmark::State& state) {
    const bool arriving = state.range(1) != 0;
    FullHotel hotel(static_cast<int>(state.range(0)) - 1,
                    {.roomsBought = arriving, .occupied = false, .walkers = 0, .arrivals = arriving});
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    for (auto _ : state) hotel.world.Step();
    hotel.Count(state);
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"storeys", "guests arriving"})
    ->Args({2, 0})
    ->Args({26, 0})
    ->Args({2, 1})
    ->Args({26, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The save point of the full hotel, as the auto-save makes one every 30 s: every savable
// writes its keys, then the store hands the changes to its writer thread. The store is the
// game's, on disk (a scratch folder); only the main thread's part is timed.
void BM_FullHotelSavePoint(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "halcyra-save-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        auto opened = Engine::PreferenceStore::Open(folder);
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        std::unique_ptr<Engine::PreferenceStore> store = std::move(opened.value());
        Engine::PlayerPrefs::Install(store.get());
        {
            FullHotel hotel(Floors::Floor::kTopFloor);
            auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance();
            if (!hotel.error.empty() || !saves) {
                state.SkipWithError(hotel.error.empty() ? "no save manager" : hotel.error.c_str());
            } else {
                saves->SavePoint();
                (void)store->Flush();
                for (auto _ : state) {
                    state.PauseTiming();
                    hotel.Frame();  // a frame of play between save points, as in the game
                    (void)store->Flush();
                    state.ResumeTiming();
                    saves->SavePoint();
                }
                state.counters["savables"] = static_cast<double>(saves->SavableCount());
                state.counters["keys"] = static_cast<double>(store->Count());
            }
        }
        Engine::PlayerPrefs::Uninstall();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FullHotelSavePoint)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The full hotel at work: every fifth storey rooms, the others spa, pool, diner and gym with
// all four stations busy and their utility helper working, five bellboys, 200 guests walking.
void BM_StaffedHotelFrame(benchmark::State& state) {
    FullHotel hotel(Floors::Floor::kTopFloor, {.staffed = true});
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        hotel.Orders();
        state.ResumeTiming();
        hotel.world.Step();
    }
    hotel.Count(state);
}
BENCHMARK(BM_StaffedHotelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same hotel's game logic without the crowd: no guest walks (the resting ones stay).
void BM_StaffedHotelFrameWithoutCrowd(benchmark::State& state) {
    FullHotel hotel(Floors::Floor::kTopFloor, {.walkers = 0, .staffed = true});
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    for (auto _ : state) hotel.world.Step();
    hotel.Count(state);
}
BENCHMARK(BM_StaffedHotelFrameWithoutCrowd)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// One helper state update, as a helper's machine calls it every 3 to 6 frames: every helper of
// the staffed hotel updated once per iteration (walking, loading, waiting as they are),
// the hotel stepped between iterations untimed. "per update ns": the iteration's time per helper.
void BM_HelperStateUpdate(benchmark::State& state) {
    FullHotel hotel(Floors::Floor::kTopFloor, {.walkers = 0, .staffed = true});
    if (!hotel.error.empty() || hotel.helpers.empty()) {
        state.SkipWithError(hotel.error.empty() ? "no helpers" : hotel.error.c_str());
        return;
    }
    double total = 0;
    std::int64_t updates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hotel.world.Step();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (auto* machine : hotel.helpers)
            if (GamePlay::Agents::State* s = machine->currentState.get()) s->UpdateState();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        updates += static_cast<std::int64_t>(hotel.helpers.size());
    }
    hotel.Count(state);
    state.counters["per update ns"] = updates ? total / static_cast<double>(updates) * 1e9 : 0;
}
BENCHMARK(BM_HelperStateUpdate)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// What the app submits for the game view after each frame, without GL: the interface's draw
// list, its canvas geometry, the scene's instance lists and world text for the main camera.
// The frame itself is not timed.
void BM_FullHotelRenderSubmission(benchmark::State& state) {
    FullHotel hotel(Floors::Floor::kTopFloor);
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        state.SkipWithError("no main camera");
        return;
    }
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;
    Engine::SceneBatcher batcher;
    Engine::UIDrawList list;
    Engine::Canvas2D canvas;
    int instances = 0, commands = 0;
    for (auto _ : state) {
        hotel.Frame();
        const auto start = Clock::now();
        list = {};
        Engine::UIEventSystem::For(hotel.world).BuildDrawList(list);
        canvas.Begin(540, 1170);
        Engine::SubmitToCanvas2D(list, canvas);
        const Engine::SceneBatches& b = batcher.Build(&hotel.world, Engine::CameraView::From(*camera));
        benchmark::DoNotOptimize(&b);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        instances = b.instanceCount;
        commands = static_cast<int>(list.commands.size());
    }
    hotel.Count(state);
    state.counters["instances"] = instances;
    state.counters["ui commands"] = commands;
}
BENCHMARK(BM_FullHotelRenderSubmission)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Opening a storey in play with every room occupied and 200 guests walking: storeys 2 to
// 21 built, 22 to 25 opened in turn (one an iteration) as the floor building opens its
// choice. Frames are paced at 60 Hz, so the worker runs while the frames do, as in the app.
// "stall ms": the longest main-thread step from the opening to 30 frames after the swap (of
// them the step that launches the rebuild, the one that swaps it in and the 30 after it);
// "swaps waiting": swaps whose step found the worker still busy and waited for it;
// "build ms": NavMeshBuilder::Build of the same collected input, timed apart on this thread
// (the worker's work); "collect ms": the main thread's collection of that input.
void BM_FullHotelOpenStoreyWithWalkers(benchmark::State& state) {
    constexpr int kFirstOpened = 22;
    FullHotel hotel(kFirstOpened - 1);
    if (!hotel.error.empty()) {
        state.SkipWithError(hotel.error.c_str());
        return;
    }
    auto* surface = hotel.world.FindFirstObjectByType<Engine::NavMeshSurface>();
    Engine::NavigationSystem* nav = Engine::NavigationSystem::Current();
    const auto period = std::chrono::microseconds(16667);
    int storey = kFirstOpened;
    double stall = 0, build = 0, collect = 0, openMs = 0, launchStep = 0, swapStep = 0, otherStep = 0;
    int walkingAtOpen = 0, waited = 0;
    for (auto _ : state) {
        Floors::Floor* floor = nullptr;
        for (Floors::FloorSelector* s : hotel.world.FindObjectsByType<Floors::FloorSelector>(true))
            if (s->floorId == storey && !s->floors.empty()) floor = s->floors.front().get();
        if (!floor) {
            state.SkipWithError("no closed storey left");
            break;
        }
        walkingAtOpen = std::max(walkingAtOpen, hotel.WalkingNow());
        auto tick = Clock::now();
        auto t0 = Clock::now();
        floor->OpenFloor();
        openMs = std::max(openMs, Ms(Clock::now() - t0));
        double longest = openMs;
        int after = -1;
        const int builds = surface->buildCount();
        while (after < 30) {
            std::this_thread::sleep_until(tick += period);
            const bool running = nav->rebuildRunning();
            const bool finished = nav->rebuildFinished();
            t0 = Clock::now();
            hotel.Frame();
            const double step = Ms(Clock::now() - t0);
            longest = std::max(longest, step);
            if (!running && nav->rebuildRunning()) launchStep = std::max(launchStep, step);
            if (after < 0 && surface->buildCount() != builds) {
                swapStep = std::max(swapStep, step);
                if (!finished) ++waited;
            }
            if (after < 0 && surface->buildCount() == builds) continue;
            if (after >= 0) otherStep = std::max(otherStep, step);
            ++after;
        }
        stall = std::max(stall, longest);
        state.PauseTiming();
        t0 = Clock::now();
        const Engine::NavMeshBuildInput input = nav->Collect();
        collect = std::max(collect, Ms(Clock::now() - t0));
        t0 = Clock::now();
        auto mesh = Engine::NavMeshBuilder::Build(input);
        build = std::max(build, Ms(Clock::now() - t0));
        benchmark::DoNotOptimize(mesh.ok());
        state.ResumeTiming();
        ++storey;
    }
    hotel.Count(state);
    state.counters["stall ms"] = stall;
    state.counters["open ms"] = openMs;
    state.counters["launch step ms"] = launchStep;
    state.counters["swap step ms"] = swapStep;
    state.counters["after swap ms"] = otherStep;
    state.counters["build ms"] = build;
    state.counters["collect ms"] = collect;
    state.counters["walking at open"] = walkingAtOpen;
    state.counters["swaps waiting"] = waited;
}
BENCHMARK(BM_FullHotelOpenStoreyWithWalkers)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
