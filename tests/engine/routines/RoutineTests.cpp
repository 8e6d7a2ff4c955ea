/*
 * Drives coroutine routines frame by frame and checks when each one resumes, stops or fails. A
 * host component starts a routine, which runs up to its first wait inside that call; later world
 * steps resume it once its wait is over. Routines append to a shared trace, often with the frame
 * number, so both order and timing can be compared. Handles returned by StartRoutine report
 * whether a routine is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Each step advances the clock by 0.1 s, so waits map to frame numbers. The world is declared
    // before host because members are built in order, and creating the host object needs a current
    // world.
    World world{std::make_unique<FixedStepClock>(0.1)};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCall) {
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named local that outlives the routine's last step.
    auto r = [&]() -> Routine {
        trace.push_back("first");
        co_await NextFrame{};
        trace.push_back("second");
    };
    RoutineHandle h = host->StartRoutine(r());
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(h.IsRunning());
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitsOnGameTimeRealTimeAndPredicates) {
    bool flag = false;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds{0.3f};
        trace.push_back("game " + std::to_string(World::Current().frameCount()));
        co_await WaitForSecondsRealtime{0.2f};
        trace.push_back("real " + std::to_string(World::Current().frameCount()));
        co_await WaitUntil{[&] { return flag; }};
        trace.push_back("until " + std::to_string(World::Current().frameCount()));
    };
    host->StartRoutine(r());
    world.setTimeScale(1.0f);
    world.RunFrames(3);  // t = 0.3 at frame 3
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], "game 3");
    // With game time frozen, 0.2 s of real time still takes two frames, so the second wait ends at
    // frame 5.
    world.setTimeScale(0.0f);  // real time still runs
    world.RunFrames(2);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "real 5");
    // Frames 6 to 8 only ask the predicate, which stays false; the flag set afterwards is seen at
    // frame 9.
    world.RunFrames(3);
    EXPECT_EQ(trace.size(), 2u);
    flag = true;
    world.Step();
    EXPECT_EQ(trace.back(), "until 9");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesCaller) {
    auto inner = [&]() -> Routine {
        trace.push_back("inner start");
        co_await NextFrame{};
        trace.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        trace.push_back("outer start");
        // The inner routine starts within this await, and its end resumes the outer one in the
        // same step, with no extra frame between them.
        co_await inner();
        trace.push_back("outer end");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, AwaitingAnotherStartedRoutine) {
    auto worker = [&]() -> Routine { co_await WaitForSeconds{0.5f}; };
    // 0.5 s at 0.1 s per frame ends the worker at frame 5, and the waiter must go on in that same
    // frame.
    RoutineHandle w = host->StartRoutine(worker());
    auto waiter = [&](RoutineHandle h) -> Routine {
        co_await h;
        trace.push_back("done at " + std::to_string(World::Current().frameCount()));
    };
    host->StartRoutine(waiter(w));
    world.RunFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"done at 5"}));
}

struct Countdown : IWait {
    int left;
    explicit Countdown(int n) : left(n) {}
    // Each question uses up one count. Starting from 2, the answers are true at the yield, true at
    // frame 1 and false at frame 2.
    bool KeepWaiting() override { return left-- > 0; }
};

TEST_F(RoutineTest, CustomWaitIsAskedOnceAtYieldThenEveryFrame) {
    Countdown c(2);
    auto r = [&]() -> Routine {
        // The wait is passed by address, so c has to outlive the suspended routine.
        co_await &c;
        trace.push_back("after " + std::to_string(World::Current().frameCount()));
    };
    host->StartRoutine(r());
    world.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after 2"}));
}

TEST_F(RoutineTest, DeactivationAndDestroyEndRoutines) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = host->StartRoutine(loop());
    world.RunFrames(2);
    // One tick comes from StartRoutine itself and two from the frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    world.RunFrames(2);
    EXPECT_EQ(ticks, 3);

    LogCapture log;
    EXPECT_FALSE(host->StartRoutine(loop()).IsRunning());
    EXPECT_TRUE(log.ContainsFragment("is inactive"));

    host->gameObject()->SetActive(true);
    RoutineHandle h2 = host->StartRoutine(loop());
    world.Destroy(host->gameObject());
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(RoutineTest, StopFromInsideItselfIsSafe) {
    RoutineHandle self;
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        // The routine stops itself while running: the current step continues to its next co_await
        // and isn't resumed after that.
        host->StopAllRoutines();
        trace.push_back("ran on after stop");  // the current step finishes
        co_await NextFrame{};
        trace.push_back("never");
    };
    self = host->StartRoutine(r());
    world.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"ran on after stop"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineWithALogLine) {
    LogCapture log;
    auto bad = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = host->StartRoutine(bad());
    world.Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.ContainsFragment("boom"));
}

}  // namespace
}  // namespace Engine
