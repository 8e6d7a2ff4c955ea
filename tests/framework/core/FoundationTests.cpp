/*
 * Pins down the timing and ordering rules of the core helpers: scene-bound singletons, named
 * timers, a priority queue of routines, pooled and timed waits, a delayed action and an event
 * channel. The timing tests start work in a world driven by a fixed clock, run it for a stated
 * span of game time and compare the moments or counts that the callbacks recorded. Routines need a
 * component to run on, so those tests create a small host object first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/core/BetterWaitForSeconds.h"
#include "framework/core/Helper.h"
#include "framework/core/Singleton.h"
#include "framework/core/SortedEnumerator.h"
#include "framework/core/Timer.h"
#include "framework/core/WaitUntilWithTimeout.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntListener.h"

namespace Zember::Ostrin {
namespace {

using Engine::FixedStepClock;
using Engine::GameObject;
using Engine::World;

class Manager : public Singleton<Manager> {};
struct Host : Engine::Component {};

class FoundationTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so summed times can be compared with plain equality.
    World world{std::make_unique<FixedStepClock>(0.25)};
};

TEST_F(FoundationTest, InstanceIsEmptyWithoutComponentAndFollowsSceneChanges) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The callback runs on each load, so every LoadScene("A") builds a new manager.
    world.RegisterScene("A", [](Engine::Scene&) { GameObject::Create("m")->AddComponent<Manager>(); });
    world.LoadScene("A");
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    world.LoadScene("A");  // the old scene and its manager are gone
    // The first pointer must not be read any more, and comparing addresses would prove nothing
    // because memory can be reused; the new instance is judged by its own state.
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), 0);
    EXPECT_TRUE(second->gameObject()->isLive());
}

TEST_F(FoundationTest, TimerFiresOnePeriodApartAndRemovesItselfAPeriodLater) {
    struct Case {
        bool immediate;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{false, {1.0, 2.0, 3.0}}, Case{true, {0.0, 1.0, 2.0}}}) {
        // Each case gets its own world so that time starts at 0; the timer lands in this one
        // although the fixture's world is alive too.
        World w(std::make_unique<FixedStepClock>(0.25));
        std::vector<double> fired;
        Timer::Create([&] { fired.push_back(w.time()); }, 1.0f, "t", 3, c.immediate);
        // Stops half a period after the last firing, at 3.5 or 2.5, when the name must still be
        // active. One more second passes the removal, due a full period after that firing.
        w.RunFor(c.expected.back() + 0.5);
        EXPECT_EQ(fired, c.expected) << "immediate=" << c.immediate;
        EXPECT_TRUE(Timer::IsFuncActive("t"));
        w.RunFor(1.0);
        EXPECT_FALSE(Timer::IsFuncActive("t"));
    }
}

TEST_F(FoundationTest, EndlessTimerAndStopRules) {
    int a1 = 0, a2 = 0, endless = 0;
    Timer::Create([&] { ++a1; }, 1.0f, "a", 5, false);
    Timer::Create([&] { ++a2; }, 1.0f, "a", 5, false);
    Timer::Create([&] { ++endless; }, 0.5f, "e", -1, false);
    // Stops just the first of the two timers sharing the name: a1 stays at 0 while a2 fires at 1.0
    // and 2.0. A count of -1 never runs out, so the half-second timer fires 4 times in 2 seconds.
    Timer::StopTimer("a");
    world.RunFor(2.0);
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(a2, 2);
    EXPECT_EQ(endless, 4);
    Timer::Create([] {}, 1.0f, "a", true, 1, false);  // replaces every earlier "a"
    world.RunFor(0.5);
    EXPECT_EQ(a2, 2);
    Timer::StopAllTimers("a");
    EXPECT_FALSE(Timer::IsFuncActive("a"));
    EXPECT_TRUE(Timer::IsFuncActive("e"));
}

TEST_F(FoundationTest, SortedEnumeratorKeepsInsertionOrderForEqualPriorities) {
    SortedEnumerator q;
    EXPECT_TRUE(q.IsNull());
    std::vector<std::string> order;
    // The body runs when the routine is started, not when it is made, so the recorded names give
    // the start order. The name is passed by value to live in the coroutine's frame, and the
    // lambda must outlive its routines because they reach the captured vector through it.
    auto make = [&](std::string name) -> Engine::Routine {
        order.push_back(name);
        co_return;
    };
    q.AddListener(make("r1"), 1);
    q.AddListener(make("r2"), 1);
    q.AddListener(make("r3"), 0);
    // A taken priority moves the newcomer to the next free key: r2 asks for 1, which r1 holds, and
    // gets 2.
    EXPECT_EQ(q.Keys(), (std::vector<int>{0, 1, 2}));
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    // Moving hands each routine over to the host, so the queue's entries are spent and it is
    // emptied afterwards.
    for (Engine::Routine* r : q.GetInvocationList()) host->StartRoutine(std::move(*r));
    EXPECT_EQ(order, (std::vector<std::string>{"r3", "r1", "r2"}));
    q.SetNull();
    EXPECT_TRUE(q.IsNull());
}

TEST_F(FoundationTest, PooledWaitsReturnToThePoolWhenTheyEnd) {
    world.Step();
    const std::size_t pooled = BetterWaitForSeconds::PooledGameTimeWaits();
    const std::size_t created = BetterWaitForSeconds::CreatedGameTimeWaits();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    auto waiter = []() -> Engine::Routine { co_await BetterWaitForSeconds::Wait(1.0f); };
    // One more wait than the pool holds drains it and forces exactly one creation. Working from
    // the counts read above keeps this true whatever earlier tests left in the pool.
    const std::size_t extra = pooled + 1;
    for (std::size_t i = 0; i < extra; ++i) host->StartRoutine(waiter());
    EXPECT_EQ(BetterWaitForSeconds::PooledGameTimeWaits(), 0u);
    EXPECT_EQ(BetterWaitForSeconds::CreatedGameTimeWaits(), created + 1);
    world.RunFor(1.0);
    EXPECT_EQ(BetterWaitForSeconds::PooledGameTimeWaits(), extra);
}

TEST_F(FoundationTest, WaitUntilWithTimeoutEndsAfterItsTimeout) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double endedAt = -1;
    auto r = [&]() -> Engine::Routine {
        // The condition is never true, so only the timeout can end the wait: started at 0.25, it
        // ends 1.0 later, at 1.25.
        WaitUntilWithTimeout wait([] { return false; }, 1.0f);
        co_await &wait;
        endedAt = World::Current().time();
    };
    world.Step();
    host->StartRoutine(r());  // asked at once (+0.25), then every frame
    world.RunFor(2.0);
    EXPECT_DOUBLE_EQ(endedAt, 1.25);
}

TEST_F(FoundationTest, InvokeActionCallsAfterGameTimeDelay) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    // A value no clock reading can have, so an action that never ran is told apart from one run at
    // time 0.
    double calledAt = -1;
    host->StartRoutine(Helper::InvokeAction([&] { calledAt = World::Current().time(); }, 0.5f));
    world.RunFor(1.0);
    EXPECT_DOUBLE_EQ(calledAt, 0.5);
}

TEST_F(FoundationTest, ChannelCallsLastRegisteredFirstAndOncePerListener) {
    auto channel = std::make_shared<ZemberOstrin::GameEvents::IntEvent>();
    std::vector<std::string> calls;
    std::vector<ZemberOstrin::GameEvents::IntListener*> listeners;
    for (const char* name : {"a", "b", "c"}) {
        auto* go = GameObject::Create(name);
        // Kept inactive until the channel is assigned, because the listener registers itself when
        // it becomes enabled.
        go->SetActive(false);
        auto* l = go->AddComponent<ZemberOstrin::GameEvents::IntListener>();
        l->gameEvent = channel;
        l->eventResponse.Add(
            l, [&calls, name](int v) { calls.push_back(std::string(name) + std::to_string(v)); });
        go->SetActive(true);
        listeners.push_back(l);
    }
    channel->RegisterListener(listeners[0]);  // already in: ignored
    channel->Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c1", "b1", "a1"}));
    // Disabling takes the listener out of the channel, and the others keep their order.
    listeners[1]->setEnabled(false);
    calls.clear();
    channel->Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "a2"}));
}

}  // namespace
}  // namespace Zember::Ostrin
