#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace Engine;

// A zone component that hears contacts, so the step pays for real dispatch.
struct Listener : Component {
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { --contacts; }
};

constexpr int kStoreys = 10;
constexpr float kStoreyHeight = 4.0f;
constexpr float kFloorSize = 40.0f;

BoxCollider* Box(Vector3 center, Vector3 size, bool trigger, Transform* parent) {
    GameObject* go = GameObject::Create("box", parent);
    go->transform()->setPosition(center);
    auto* b = go->AddComponent<BoxCollider>();
    b->setSize(size);
    b->setIsTrigger(trigger);
    return b;
}

/// A hotel-like layout: storeys 4 apart, each a 40 x 40 slab under a storey object, with
/// trigger zones of 1.5-3 units spread over them and `staticPerStorey` walls and furniture.
void BuildHotel(std::mt19937& rng, int zones, int staticPerStorey) {
    std::uniform_real_distribution<float> along(-kFloorSize / 2 + 2, kFloorSize / 2 - 2), size(1.5f, 3.0f);
    std::vector<Transform*> storeys;
    for (int s = 0; s < kStoreys; ++s) {
        GameObject* storey = GameObject::Create("storey");
        storey->transform()->setPosition({0, kStoreyHeight * static_cast<float>(s), 0});
        storeys.push_back(storey->transform());
        Box({0, kStoreyHeight * static_cast<float>(s) - 0.1f, 0}, {kFloorSize, 0.2f, kFloorSize}, false,
            storey->transform());
        for (int w = 0; w < staticPerStorey; ++w)
            Box({along(rng), kStoreyHeight * static_cast<float>(s) + 1, along(rng)}, {size(rng), 2, 0.3f},
                false, storey->transform());
    }
    for (int z = 0; z < zones; ++z) {
        Transform* storey = storeys[static_cast<std::size_t>(z % kStoreys)];
        const float y = storey->position().y + 1;
        Box({along(rng), y, along(rng)}, {size(rng), 2, size(rng)}, true, storey)
            ->gameObject()
            ->AddComponent<Listener>();
    }
}

/// Guests: capsules with a kinematic body walking about the storeys.
std::vector<Transform*> AddMovers(std::mt19937& rng, int count) {
    std::uniform_real_distribution<float> along(-kFloorSize / 2 + 2, kFloorSize / 2 - 2);
    std::vector<Transform*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("guest");
        go->transform()->setPosition(
            {along(rng), kStoreyHeight * static_cast<float>(i % kStoreys) + 1, along(rng)});
        go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        movers.push_back(go->transform());
    }
    return movers;
}

// One physics step of a hotel with `zones` trigger volumes and `movers` moving bodies,
// every mover walking 0.1 units (6 units/s at 60 frames/s) each step; range(2) static boxes
// per storey besides the floor slabs.
void BM_PhysicsStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    std::mt19937 rng(5);
    BuildHotel(rng, static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    std::vector<Transform*> movers = AddMovers(rng, static_cast<int>(state.range(1)));
    std::uniform_real_distribution<float> heading(0, 6.2831853f);
    std::vector<Vector3> velocity;
    for (std::size_t i = 0; i < movers.size(); ++i) {
        const float a = heading(rng);
        velocity.push_back({0.1f * std::cos(a), 0, 0.1f * std::sin(a)});
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    physics.Step();
    for (auto _ : state) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = movers[i]->position() + velocity[i];
            // Turn back at the slab's edge so the walkers stay among the zones.
            if (std::abs(p.x) > kFloorSize / 2 - 2 || std::abs(p.z) > kFloorSize / 2 - 2) {
                velocity[i] = -velocity[i];
                p = movers[i]->position() + velocity[i];
            }
            movers[i]->setPosition(p);
        }
        physics.Step();
    }
    state.counters["colliders"] = physics.colliderCount();
    state.counters["contacts"] = physics.contactCount();
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"zones", "movers", "walls"})
    ->Args({500, 300, 0})
    ->Args({500, 300, 20})
    ->Args({500, 300, 200})
    ->Unit(benchmark::kMicrosecond);

/// A room of ~200 static boxes: a floor of 10 x 10 tiles, 60 wall pieces around it and 40
/// pieces of furniture, with the porter walking circles through it.
void BuildRoom(std::mt19937& rng) {
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            Box({static_cast<float>(x) * 2 - 9, -0.25f, static_cast<float>(z) * 2 - 9}, {2, 0.5f, 2}, false,
                nullptr);
    for (int i = 0; i < 15; ++i) {
        const float t = static_cast<float>(i) * 4.0f / 3.0f - 9.33f;
        Box({t, 1.5f, -10.5f}, {1.33f, 3, 1}, false, nullptr);
        Box({t, 1.5f, 10.5f}, {1.33f, 3, 1}, false, nullptr);
        Box({-10.5f, 1.5f, t}, {1, 3, 1.33f}, false, nullptr);
        Box({10.5f, 1.5f, t}, {1, 3, 1.33f}, false, nullptr);
    }
    std::uniform_real_distribution<float> where(-8, 8), size(0.4f, 1.5f);
    for (int i = 0; i < 40; ++i) {
        const Vector3 s(size(rng), size(rng), size(rng));
        Box({where(rng), s.y / 2, where(rng)}, s, false, nullptr);
    }
}

// One Move of the porter (5 units/s with the constant fall, 60 frames/s) in the room above.
void BM_PhysicsCharacterMove(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    std::mt19937 rng(9);
    BuildRoom(rng);
    GameObject* go = GameObject::Create("porter");
    go->transform()->setPosition({0, 0.01f, -6});
    auto* porter = go->AddComponent<CharacterController>();
    porter->setCenter({0, 1, 0});
    porter->setDetectCollisions(false);
    PhysicsWorld::Of(world).Step();
    constexpr float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        // A circle of radius 6 in 12 s, bumping into whatever furniture is on the way.
        const float a = static_cast<float>(frame++ % 720) * (6.2831853f / 720.0f);
        const Vector3 walk(std::cos(a) * 5, -9.81f, std::sin(a) * 5);
        benchmark::DoNotOptimize(porter->Move(walk * dt));
    }
}
BENCHMARK(BM_PhysicsCharacterMove)->Unit(benchmark::kMicrosecond);

// One Move up and down a flight of 0.25 steps, where each riser takes the step attempt.
void BM_PhysicsCharacterMoveOnStairs(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    std::mt19937 rng(9);
    BuildRoom(rng);
    for (int i = 0; i < 12; ++i) {
        const float h = 0.25f * static_cast<float>(i + 1);
        Box({-5, h / 2, -6 + 0.4f * static_cast<float>(i)}, {3, h, 0.4f}, false, nullptr);
    }
    GameObject* go = GameObject::Create("porter");
    go->transform()->setPosition({-5, 0.01f, -8});
    auto* porter = go->AddComponent<CharacterController>();
    porter->setCenter({0, 1, 0});
    PhysicsWorld::Of(world).Step();
    constexpr float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        // 1 s up the flight (seven steps), 1 s back down, and again.
        const float dir = (frame++ / 60) % 2 == 0 ? 1.0f : -1.0f;
        benchmark::DoNotOptimize(porter->Move(Vector3(0, -9.81f, 5 * dir) * dt));
    }
}
BENCHMARK(BM_PhysicsCharacterMoveOnStairs)->Unit(benchmark::kMicrosecond);

}  // namespace
