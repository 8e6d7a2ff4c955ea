#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../../tests/engine/navigation/NavTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/core/FloorInfo.h"
#include "game/floors/FloorManager.h"
#include "game/guests/FollowStaff.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestIdleState.h"
#include "game/guests/GuestStateMachine.h"
#include "game/guests/RestState.h"
#include "game/guests/WalkToPoint.h"
#include "level/hotel/GuestPose.h"

namespace {

using namespace Engine;
namespace Guests = Halcyra::GamePlay::Guests;
namespace Agents = Halcyra::GamePlay::Agents;

// Declared ahead of the scene in each benchmark, so building the scene is silent too. There is no
// destructor, so the console stays off after the benchmark ends.
struct QuietLog {
    QuietLog() { Log::SetConsoleEnabled(false); }
};

// What the spawner, the counter and the drop zones would order, in a loop: walkers are sent
// to a new point of their storey on arrival, followers trail their storey's carrier, and
// resters sit for a while and then walk on.
class Orders : public Component {
public:
    enum class Role { Walker, Follower, Rester };
    Role role = Role::Walker;
    int storey = 0;
    // This and the layout and seats pointers refer to members of the scene, which must outlive the
    // component's updates and must not be moved. The scene fills them in before it calls Begin.
    std::mt19937* rng = nullptr;
    NavTest::HotelLayout* layout = nullptr;
    Transform* carrier = nullptr;
    std::vector<Transform*>* seats = nullptr;
    // Seconds of sitting left, counted down only while the navigation agent is disabled.
    float restLeft = 0;
    // Null until the first order is given. Update does nothing until then, which lets the world
    // step once before the guests are sent off.
    Guests::GuestAgent* guest = nullptr;

    Vector3 RandomPoint() {
        std::uniform_real_distribution<float> x(1.0f, layout->width - 1.0f), z(1.0f, layout->stairZ - 1.0f);
        return {x(*rng), static_cast<float>(storey) * layout->storeyHeight, z(*rng)};
    }
    void Begin() {
        guest = GetComponent<Guests::GuestAgent>();
        if (role == Role::Follower)
            guest->Follow(carrier, Guests::GuestGroup::kPorterFollowSpeed);
        else
            guest->WalkToPoint(RandomPoint(), Guests::GuestAgent::kDefaultSpeed);
    }
    void Update() override {
        if (role == Role::Follower || !guest) return;
        if (role == Role::Rester && !guest->NavigationAgent()->enabled()) {
            if ((restLeft -= 1.0f / 60.0f) <= 0)
                guest->WalkToPoint(RandomPoint(), Guests::GuestAgent::kDefaultSpeed);
            return;
        }
        if (!guest->reachedTargetPoint) return;
        if (role == Role::Rester) {
            std::uniform_int_distribution<std::size_t> pick(0, seats->size() - 1);
            guest->Rest({(*seats)[pick(*rng)], Agents::AnimationType::Sit, {}},
                        Guests::GuestAgent::kDefaultSpeed);
            restLeft = 2.0f;
        } else {
            guest->WalkToPoint(RandomPoint(), Guests::GuestAgent::kDefaultSpeed);
        }
    }
};

// A guest as the hotel builds one: agent, animator and pose on a capsule model, machine and states.
GameObject* MakeGuest(Vector3 at, int layer) {
    GameObject* go = GameObject::Create("Guest");
    go->setLayer(layer);
    go->transform()->setPosition(at);
    NavMeshAgentSettings nav;
    nav.speed = 5;
    nav.radius = 0.35f;
    nav.height = 1.8f;
    nav.acceleration = 12;
    go->AddComponent<NavMeshAgent>(nav);
    GameObject* model = GameObject::Create("Model", go->transform());
    model->setLayer(layer);
    // These four parts carry their renderers directly. Each arm below has its renderer on a child
    // object, so turning the arm object swings the mesh around it. A guest has six renderers in
    // all.
    for (const char* part : {"Legs", "Body", "Head", "Hair"})
        GameObject::Create(part, model->transform())->AddComponent<MeshRenderer>();
    for (const char* arm : {"Arm L", "Arm R"})
        GameObject::Create("Arm", GameObject::Create(arm, model->transform())->transform())
            ->AddComponent<MeshRenderer>();
    model->AddComponent<Animator>();
    model->AddComponent<Halcyra::Level::GuestPose>();
    go->AddComponent<Agents::CharacterAnimationController>();
    go->AddComponent<Guests::GuestAgent>();
    // Kept in a variable because the state machine needs it as its starting state, which is set
    // before the world next steps.
    auto* idle = go->AddComponent<Guests::GuestIdleState>();
    go->AddComponent<Guests::WalkToPoint>();
    go->AddComponent<Guests::FollowStaff>();
    go->AddComponent<Guests::RestState>();
    go->AddComponent<Agents::GuestStateMachine>()->startingState = idle;
    go->AddComponent<Guests::Guest>();
    return go;
}

// The world is the first member, so it exists before anything is created in it and is destroyed
// after the other members.
struct GuestScene {
    World world{std::make_unique<FixedStepClock>(1.0 / 60.0)};
    NavTest::HotelLayout layout;
    // The fixed seed repeats the same sequence of numbers in each scene, so runs can be compared.
    std::mt19937 rng{4242};
    std::vector<GameObject*> guests;
    // Stays empty when the scene is built with bare agents.
    std::vector<Agents::GuestStateMachine*> machines;
    // Indexed by storey. Guests keep pointers to the inner lists, so the outer vector must not
    // grow once guests exist; all storeys are therefore filled before the first guest is made.
    std::vector<std::vector<Transform*>> seats;
    std::vector<NavMeshAgent*> carriers;

    // `count` guests over `storeys` storeys; `withGuests` false keeps bare agents with the same
    // walking, to tell the guests' own cost from the crowd's. Avoidance: the guests' level.
    GuestScene(int count, int storeys, bool withGuests = true,
               ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::HighQuality, bool bunch = false) {
        // Must be set before the hotel is built from the layout. The navigation surface follows
        // the geometry, and a world step runs before the first agent is added.
        layout.storeys = storeys;
        NavTest::BuildHotel(layout);
        GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        GameObject::Create("FloorManager")->AddComponent<Halcyra::GamePlay::FloorSystem::FloorManager>();
        world.Step();
        for (int k = 0; k < storeys; ++k) {
            seats.emplace_back();
            for (int s = 0; s < 12; ++s) {
                GameObject* seat = GameObject::Create("Seat");
                // Twelve seats in a row, from x = 2 to x = 15.2.
                seat->transform()->setPosition(Point(k, 2.0f + 1.2f * static_cast<float>(s), 14.0f));
                seats.back().push_back(seat->transform());
            }
            GameObject* carrier = GameObject::Create("Carrier");
            carrier->transform()->setPosition(Point(k, 30, 5));
            carriers.push_back(carrier->AddComponent<NavMeshAgent>());
        }
        std::uniform_real_distribution<float> x(2.0f, layout.width - 2.0f), z(2.0f, layout.stairZ - 2.0f);
        for (int i = 0; i < count; ++i) {
            // Deals guests out to the storeys in turn: 200 guests on 5 storeys make 40 on each.
            const int k = i % storeys;
            // The bunched form shrinks the random spread to 0.15 and 0.3 of its size, packing the
            // guests into a patch that starts near x = 20.3, z = 8.6.
            const Vector3 at =
                bunch ? Point(k, 20 + x(rng) * 0.15f, 8 + z(rng) * 0.3f) : Point(k, x(rng), z(rng));
            // Bare agents get no orders component, and its absence is how the later loops
            // recognise them.
            if (!withGuests) {
                GameObject* go = GameObject::Create("Walker");
                go->transform()->setPosition(at);
                auto* a = go->AddComponent<NavMeshAgent>();
                a->setObstacleAvoidanceType(avoidance);
                guests.push_back(go);
                continue;
            }
            // Each storey has its own layer, counted from 6, so five storeys use layers 6 to 10.
            GameObject* go = MakeGuest(at, 6 + k);
            go->GetComponent<NavMeshAgent>()->setObstacleAvoidanceType(avoidance);
            auto* orders = go->AddComponent<Orders>();
            // Out of every eight guests, two follow, one rests and five walk. For 200 guests that
            // makes 50, 25 and 125.
            orders->role = i % 8 < 2    ? Orders::Role::Follower
                           : i % 8 == 2 ? Orders::Role::Rester
                                        : Orders::Role::Walker;
            // With resters turned into walkers, a bunch of 60 sends 44 guests to the shared spot
            // while 16 follow the carrier.
            if (bunch && orders->role == Orders::Role::Rester) orders->role = Orders::Role::Walker;
            orders->storey = k;
            orders->rng = &rng;
            orders->layout = &layout;
            orders->carrier = carriers[static_cast<std::size_t>(k)]->transform();
            orders->seats = &seats[static_cast<std::size_t>(k)];
            guests.push_back(go);
            machines.push_back(go->GetComponent<Agents::GuestStateMachine>());
        }
        // Gives the new components a frame to start up before they receive orders.
        world.Step();
        for (GameObject* g : guests)
            if (auto* o = g->GetComponent<Orders>()) {
                if (bunch && o->role == Orders::Role::Walker) {
                    // The lobby's waiting crowd: all of them head for one spot.
                    o->guest = o->GetComponent<Guests::GuestAgent>();
                    // Ordered directly, since Begin would choose a random point for each guest.
                    // The shared target makes them crowd each other.
                    o->guest->WalkToPoint(Point(o->storey, 20, 8), 5);
                    o->role = Orders::Role::Follower;  // and stay there
                } else {
                    o->Begin();
                }
            } else {
                g->GetComponent<NavMeshAgent>()->SetDestination(
                    Point(static_cast<int>(&g - &guests[0]) % storeys, x(rng), z(rng)));
            }
        // Guests of the porter's storey and the ones next to it animate, the rest are culled.
        Halcyra::GamePlay::FloorSystem::FloorManager::OnFloorChanged.Invoke({0, 1});
        // One simulated second, so that the timed frames begin with guests already under way.
        world.RunFrames(60);
    }
    Vector3 Point(int k, float x, float z) const {
        return {x, static_cast<float>(k) * layout.storeyHeight, z};
    }

    // The carriers keep walking, as the porter and bellboys do.
    void MoveCarriers() {
        // The index is also the storey, so a carrier is always sent to another point on its own
        // floor.
        for (std::size_t k = 0; k < carriers.size(); ++k) {
            NavMeshAgent* c = carriers[k];
            // The pending check comes first, so a carrier whose path is still being worked out is
            // not sent off again.
            if (!c->pathPending() && c->remainingDistance() < 1.0f) {
                std::uniform_real_distribution<float> x(2.0f, layout.width - 2.0f),
                    z(2.0f, layout.stairZ - 2.0f);
                c->SetDestination(Point(static_cast<int>(k), x(rng), z(rng)));
            }
        }
        // Guests with orders look after themselves; this loop steers the bare agents so that they
        // keep walking as well.
        for (GameObject* g : guests)
            if (!g->GetComponent<Orders>()) {
                auto* a = g->GetComponent<NavMeshAgent>();
                if (!a->pathPending() && a->remainingDistance() < 2.5f) {
                    std::uniform_real_distribution<float> x(2.0f, layout.width - 2.0f),
                        z(2.0f, layout.stairZ - 2.0f);
                    // Recovers the storey from the height, rounding to the nearest: an agent at
                    // 1.1 storey heights gives 1.6, which is cut to 1.
                    const int k = static_cast<int>(a->transform()->position().y / layout.storeyHeight + 0.5f);
                    a->SetDestination(Point(k, x(rng), z(rng)));
                }
            }
    }
};

// One headless frame with the guests walking, following and resting. Args: guests, storeys,
// 1 with the guests' components (0: bare agents walking alike).
void BM_GuestsFrame(benchmark::State& state) {
    QuietLog quiet;
    GuestScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        // Choosing new targets is kept out of the timing, so the figure is that of the world step.
        state.PauseTiming();
        scene.MoveCarriers();
        state.ResumeTiming();
        scene.world.Step();
    }
}
BENCHMARK(BM_GuestsFrame)->Args({200, 5, 1})->Args({60, 1, 1})->Unit(benchmark::kMicrosecond);

// Detour's own crowd update within the same frames (the part of the frame that is not ours),
// as the navigation step times it: the crowd moves once a frame, as in the game.
void BM_GuestsDetourCrowdUpdate(benchmark::State& state) {
    QuietLog quiet;
    GuestScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NavigationSystem* nav = NavigationSystem::Current();
    double agentPart = 0;
    for (auto _ : state) {
        scene.MoveCarriers();
        scene.world.Step();
        state.SetIterationTime(nav->lastCrowdUpdateSeconds());
        agentPart += nav->lastAgentStepSeconds();
    }
    state.counters["agent part us"] = agentPart * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GuestsDetourCrowdUpdate)
    ->Args({200, 5})
    ->Args({60, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The machines alone: every guest's state update in one pass (per guest in the counter).
void BM_GuestStateMachineUpdate(benchmark::State& state) {
    QuietLog quiet;
    GuestScene scene(200, 5);
    for (auto _ : state) {
        // The world is not stepped in this loop, so positions and paths stay as the scene left
        // them and the cost is that of the state updates alone.
        for (Agents::GuestStateMachine* m : scene.machines) m->Update();
    }
    // The rate flag gives guests handled per second, and the invert flag turns it into time per
    // guest: a pass of 40 microseconds over 200 machines shows as 200 nanoseconds.
    state.counters["per guest"] =
        benchmark::Counter(static_cast<double>(scene.machines.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GuestStateMachineUpdate)->Unit(benchmark::kMicrosecond);

// The lobby's bunch of 60 at each avoidance level they could be given (the stuck check
// still switches a jammed one off and back to high quality).
void BM_LobbyBunchAvoidance(benchmark::State& state) {
    QuietLog quiet;
    // The benchmark argument is the avoidance level stored as an integer, and the last argument
    // asks for the bunched crowd on a single storey.
    GuestScene scene(60, 1, true, static_cast<ObstacleAvoidanceType>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        scene.MoveCarriers();
        state.ResumeTiming();
        scene.world.Step();
    }
}
BENCHMARK(BM_LobbyBunchAvoidance)
    ->Arg(static_cast<int>(ObstacleAvoidanceType::HighQuality))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::MedQuality))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::LowQuality))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
