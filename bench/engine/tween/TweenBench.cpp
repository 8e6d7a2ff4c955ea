// Per-frame cost of the tween manager. Target: 10,000 running tweens cost at most 1 ms
// per frame on the release build.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

constexpr int kTweens = 10000;

// A world on a fixed 1/60 s clock with 10,000 plain objects, one per tween. The clock makes each
// step advance the tweens equally, however long the step really takes.
struct Scene10k {
    World world{std::make_unique<FixedStepClock>(1.0 / 60.0)};
    std::vector<Transform*> objects;
    Scene10k() {
        objects.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) objects.push_back(GameObject::Create("o")->transform());
    }
};

// Endless so that the population stays at 10,000 for every measured frame.
void StartMoves(Scene10k& s) {
    // Durations run from 0.5 to 0.599 s, so the loop turns spread over several frames instead of
    // falling together. Tween 250, for example, moves to x = 0 in 0.55 s with id 58. Ids stay
    // within 0 to 63, which the kill benchmark relies on.
    for (int i = 0; i < kTweens; ++i)
        Tweens::Move(s.objects[static_cast<std::size_t>(i)], {static_cast<float>(i % 50), 1, 2},
                     0.5f + 0.001f * (i % 100))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(i % 64);
}

// The kinds the game uses, in roughly even shares.
void StartMixed(Scene10k& s) {
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = s.objects[static_cast<std::size_t>(i)];
        Tween tween;
        // 10,000 = 6 × 1,666 + 4, so cases 0 to 3 get 1,667 tweens each and the last two 1,666.
        switch (i % 6) {
            case 0:
                tween = Tweens::LocalMove(t, {1, 2, 3}, 0.4f);
                break;
            case 1:
                tween = Tweens::Scale(t, 1.1f, 0.5f).SetEase(Ease::OutBack);
                break;
            case 2:
                tween = Tweens::LocalRotate(t, {0, 0, 360}, 3.0f, RotateMode::AddLocal).SetEase(Ease::Linear);
                break;
            case 3:
                tween = Tweens::LocalPath(t, {{0, 1, 0.5f}, {0, 0, 1}}, 0.25f);
                break;
            case 4:
                tween = Tweens::Jump(t, {2, 0, 0}, 2.0f, 1, 0.4f);
                break;
            default:
                tween = Tweens::PunchRotation(t, {0, 0, 30}, 0.7f, 8, 1.0f);
                break;
        }
        // Set after the switch so that no kind is missed; a tween that finished would shrink the
        // population during the run.
        tween.SetLoops(-1, LoopType::Yoyo);
    }
}

// Steps the whole world, so the result includes the rest of the frame's work. The direct Update
// benchmark below leaves that out, and the difference between the two is the overhead around the
// tweens.
void BM_TweenWorldFrame10kMoves(benchmark::State& state) {
    Scene10k s;
    StartMoves(s);
    s.world.Step();  // starts them
    for (auto _ : state) s.world.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenWorldFrame10kMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate10kMoves(benchmark::State& state) {
    Scene10k s;
    StartMoves(s);
    TweenManager& m = TweenManager::Of(s.world);
    // A first update outside the timed loop keeps one-time start work out of the result.
    m.Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) m.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
// Read against the target, 1 ms for 10,000 tweens is 1,000 on this scale, or 100 ns per tween.
BENCHMARK(BM_TweenUpdate10kMoves)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdate10kMixed(benchmark::State& state) {
    Scene10k s;
    StartMixed(s);
    TweenManager& m = TweenManager::Of(s.world);
    m.Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) m.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate10kMixed)->Unit(benchmark::kMicrosecond);

// One Kill(id) that matches nothing among 10,000: the scan every kill by id pays.
void BM_TweenKillIdScan10k(benchmark::State& state) {
    Scene10k s;
    StartMoves(s);
    TweenManager& m = TweenManager::Of(s.world);
    // The moves carry ids 0 to 63, so -1 removes nothing and each iteration scans the same 10,000
    // tweens.
    for (auto _ : state) benchmark::DoNotOptimize(m.Kill(-1));
}
BENCHMARK(BM_TweenKillIdScan10k)->Unit(benchmark::kMicrosecond);

// Short-lived tweens: 1,000 started and 1,000 finished per frame on top of a steady state.
void BM_TweenChurn1kPerFrame(benchmark::State& state) {
    Scene10k s;
    int next = 0;
    auto spawn = [&] {
        for (int i = 0; i < 1000; ++i) {
            // Goes round the objects, coming back to each after 10 frames. A tween lasts 0.1 s,
            // about 6 frames, so the previous one on an object has ended before the next begins.
            Transform* t = s.objects[static_cast<std::size_t>(next++ % kTweens)];
            Tweens::Scale(t, 1.2f, 0.1f).OnComplete([] {});
        }
    };
    // Ten warm-up frames outlast the 6-frame tweens, so the timed loop begins with about 6,000
    // running and starts balanced by finishes.
    for (int f = 0; f < 10; ++f) {
        spawn();
        s.world.Step();
    }
    for (auto _ : state) {
        spawn();
        s.world.Step();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenChurn1kPerFrame)->Unit(benchmark::kMicrosecond);

// The same moves at three population sizes: the cost per tween should stay flat.
void BM_TweenUpdateScaling(benchmark::State& state) {
    World world{std::make_unique<FixedStepClock>(1.0 / 60.0)};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        Tweens::Move(GameObject::Create("o")->transform(), {1, 1, 2}, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    TweenManager& m = TweenManager::Of(world);
    for (auto _ : state) m.Update(1.0f / 60.0f, 1.0f / 60.0f);
    // Counting n items per update makes the three sizes comparable: a flat cost per tween shows as
    // the same item rate.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateScaling)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
