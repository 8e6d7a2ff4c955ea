/*
 * Times the stacks that hold luggage: a push or insert paired with a removal, and a whole world
 * frame with many filled stacks. The first two benchmarks reuse one bag and leave the stack as
 * they found it, so its size stays constant however many iterations run. The frame benchmark does
 * its stacking before the loop and then times world steps alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"

namespace {

using Halcyra::GamePlay::Luggage;
using Halcyra::GamePlay::MultiTypeStack;
using Halcyra::GamePlay::ProductData;
using Halcyra::GamePlay::ProductStack;
using Halcyra::GamePlay::ProductType;

// A suitcase of three drawn parts, like the shipped one.
Luggage* Suitcase(Engine::Transform* parent, const std::shared_ptr<const ProductData>& kind, int room) {
    // The root has no renderer of its own; the three children carry one each, so a bag adds three
    // renderers to the scene.
    auto* go = Engine::GameObject::Create("Suitcase", parent);
    for (int i = 0; i < 3; ++i)
        Engine::GameObject::Create("Part", go->transform())->AddComponent<Engine::MeshRenderer>();
    auto* bag = go->AddComponent<Luggage>();
    bag->productData = kind;
    // This text is the key PopProduct is called with, so bags in one carry stack need different
    // room numbers to be told apart.
    bag->roomId = std::to_string(room);
    return bag;
}

// A benchmark calls this once and shares the result among all its bags; changing it later would
// affect every one of them.
std::shared_ptr<ProductData> Kind() {
    auto kind = std::make_shared<ProductData>();
    kind->type = ProductType::Luggage;
    kind->productWeight = 10;
    kind->yOffset = 0.45f;
    return kind;
}

// One insert and one removal from the middle of a carry stack of five, with their tweens.
void BM_CarryStackInsertAndPop(benchmark::State& state) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    auto kind = Kind();
    auto* carrier = Engine::GameObject::Create("Carrier");
    auto* stack = carrier->AddComponent<MultiTypeStack>();
    for (int i = 0; i < 4; ++i) stack->Insert(Suitcase(nullptr, kind, i));
    // Room 99 differs from rooms 0 to 3 already in the stack, so the pop below picks out this bag
    // and the stack returns to four.
    Luggage* bag = Suitcase(nullptr, kind, 99);
    int n = 0;
    for (auto _ : state) {
        stack->Insert(bag);
        benchmark::DoNotOptimize(stack->PopProduct("99", true));
        // The world is not stepped by the pairs themselves, so their tweens pile up for 64
        // iterations. Stepping once per batch also limits how often the timer is paused, which has
        // a cost of its own.
        if (++n % 64 == 0) {
            state.PauseTiming();
            world.Step();  // let the tween store recycle
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CarryStackInsertAndPop);

// One push onto a counter's grid stack and one pop of its top item.
void BM_ProductStackPushAndPop(benchmark::State& state) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    auto kind = Kind();
    auto* counter = Engine::GameObject::Create("Counter");
    auto* stack = counter->AddComponent<ProductStack>();
    for (int i = 0; i < 8; ++i) stack->Push(Suitcase(nullptr, kind, i));
    // Pushed last, so it is the top item that the following pop takes off again, leaving the eight
    // bags below untouched.
    Luggage* bag = Suitcase(nullptr, kind, 99);
    int n = 0;
    for (auto _ : state) {
        stack->Push(bag);
        benchmark::DoNotOptimize(stack->Pop());
        if (++n % 64 == 0) {
            state.PauseTiming();
            world.Step();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ProductStackPushAndPop);

// A headless frame with 100 counters of 12 suitcases and a full carry stack of 10 whose
// items just landed (their tweens running), against the same frame without them (arg 0).
void BM_StacksFrame(benchmark::State& state) {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    auto kind = Kind();
    // Present for both arguments, so the baseline frame also has something with a renderer in it.
    Engine::GameObject::Create("Ground")->AddComponent<Engine::MeshRenderer>();
    if (state.range(0) != 0) {
        for (int s = 0; s < 100; ++s) {
            auto* counter = Engine::GameObject::Create("Counter " + std::to_string(s));
            // Lays the counters out ten to a row, 4 units apart: counter 37 goes to x = 28, z =
            // 12.
            counter->transform()->setPosition(
                {static_cast<float>(s % 10) * 4, 0, static_cast<float>(s / 10) * 4});
            auto* stack = counter->AddComponent<ProductStack>();
            // The two limits multiply to 12, the number of bags pushed.
            stack->stackLimitX = 3;
            stack->stackLimitY = 4;
            for (int i = 0; i < 12; ++i) stack->Push(Suitcase(nullptr, kind, i));
        }
        auto* carrier = Engine::GameObject::Create("Carrier");
        auto* stack = carrier->AddComponent<MultiTypeStack>();
        // Sits on the same object as the plain stack. The bags go in through this component and
        // come out through the other, so both must work on the same items.
        auto* limited = carrier->AddComponent<Halcyra::GamePlay::LimitedMultiTypeStack>();
        limited->stackLimit = 10;
        for (int i = 0; i < 10; ++i) limited->AppendToStack(Suitcase(nullptr, kind, i));
        world.RunFor(1.0);  // everything in place
        // Empties the settled stack by room number and refills it with new bags, so that their
        // landing tweens start just before the timed frames.
        for (int i = 0; i < 10; ++i) stack->PopProduct(std::to_string(i), true);
        for (int i = 0; i < 10; ++i) stack->Insert(Suitcase(nullptr, kind, i));
    }
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_StacksFrame)->Arg(0)->Arg(1);

}  // namespace
