/*
 * Measures stepping a world that holds 10,000 routines, once all asleep and once all resuming, and
 * instantiating a 50-object template. Setup comes before each timed loop, so the figures cover
 * World::Step or Instantiate alone. Comparing the two routine results separates the cost of
 * holding a routine from that of resuming it.
 */
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {

using namespace Engine;

struct Host : Component {};
struct Payload : Component {
    int value = 3;
    float speed = 1.5f;
};

// Per-frame scheduler cost with 10,000 routines that are all waiting.
void BM_TenThousandWaitingRoutines(benchmark::State& state) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto waiter = []() -> Routine {
        // 1e6 seconds is over 11 days, so no wait ends during the run.
        for (;;) co_await WaitForSeconds{1e6f};
    };
    for (int i = 0; i < 10000; ++i) host->StartRoutine(waiter());
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_TenThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);

// 10,000 routines that each resume every frame.
void BM_TenThousandRunningRoutines(benchmark::State& state) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    long long ticks = 0;
    // A coroutine lambda reaches its captures through the lambda object, not a copy. The runner
    // must therefore stay a named local while the world steps; a temporary would leave the
    // routines dangling.
    auto runner = [&ticks]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    for (int i = 0; i < 10000; ++i) host->StartRoutine(runner());
    for (auto _ : state) world.Step();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TenThousandRunningRoutines)->Unit(benchmark::kMicrosecond);

// Copying a 50-object template (a root, 7 branches of 7 leaves) with two components each.
void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    GameObject* tpl = world.CreateTemplate("Guest");
    tpl->AddComponent<Payload>();
    for (int b = 0; b < 7; ++b) {
        auto* branch = GameObject::Create("b", tpl->transform());
        branch->AddComponent<Payload>();
        // Six leaves per branch: 1 root + 7 branches + 7 × 6 leaves = 50 objects.
        for (int l = 0; l < 6; ++l) GameObject::Create("l", branch->transform())->AddComponent<Payload>();
    }
    int made = 0;
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(*tpl);
        benchmark::DoNotOptimize(copy);
        // Clearing after every 200 copies keeps the scene at 200 × 50 = 10,000 copied objects at
        // most, so later iterations don't run in an ever larger world.
        if (++made == 200) {
            state.PauseTiming();
            world.Step();  // frees the copies made so far, outside the measurement
            for (GameObject* root : world.GetActiveScene()->GetRootGameObjects()) world.Destroy(root);
            world.Step();
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
