/*
 * Runs tweens in a simulated world and compares the transforms, variables and callback counts they
 * produce with values worked out by hand. A test usually creates tweens through the static Tweens
 * functions, moves time on with Frames, and then reads the result through the Tween handle,
 * through an id or target lookup, or through the world's manager. Linear easing is set in most
 * places because the default ease is OutQuad, under which elapsed time would not equal progress.
 * Many callbacks write to locals captured by reference, so the counters show when and how often a
 * tween called back. Later tests cover callbacks that change tweens, then objects and worlds that
 * end before their tweens, then the single kinds of tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

using TweenTesting::Near;
using TweenTesting::SameRotation;

// TEST_F pastes the fixture's name into the names it generates, so a qualified name would not
// compile; this subclass gives the shared fixture a plain one. The world is a member and outlives
// a test body's locals, so no frame may run once a callback's captured locals are gone.
class TweenTest : public TweenTesting::TweenTest {};

// ---------------------------------------------------------------- playback and time

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfTimeAndLandsExactlyOnTheEnd) {
    Transform* t = Make();
    // The parent's offset separates the two kinds of move: halfway through, the local x is 2 of 4
    // and the world x is 100 + 2 = 102.
    Transform* child = Make("child", {0, 0, 0}, Make("parent", {100, 0, 0}));
    Tween world_ = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMove(child, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_TRUE(Near(t->position(), {5, 0, 0}));
    EXPECT_TRUE(Near(child->position(), {102, 0, 0}));
    EXPECT_TRUE(world_.IsValid());
    Frames(5);
    // Compared exactly, not with Near: the last update has to write the end value itself, not a
    // sum of steps that may miss it by a rounding error.
    EXPECT_EQ(t->position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(child->localPosition(), (Vector3{4, 0, 0}));
    EXPECT_FALSE(world_.IsValid());
    EXPECT_EQ(manager().RunningCount(), 0);
}

// The ease is fixed when a tween is created. Changing the manager's default afterwards leaves the
// first tween on OutQuad (7.5 at half time) and gives the second Linear (5).
TEST_F(TweenTest, NewTweensUseTheManagersDefaultEase) {
    Transform* t = Make();
    Tweens::MoveX(t, 10.0f, 1.0f);  // OutQuad: 1 − (1 − 0.5)² = 0.75 at half time
    manager().setDefaultEase(Ease::Linear);
    Transform* u = Make();
    Tweens::MoveX(u, 10.0f, 1.0f);
    Frames(5);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(u->position().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartReturnOrAccumulate) {
    struct Case {
        LoopType type;
        int loops;
        int frames;  // of 0.1 s; each loop is 0.5 s
        float x;     // of a move from 0 to 1
        bool running;
        // The end of the last loop counts as a step too, so a finished tween has as many step
        // calls as loops.
        int stepCalls;
    };
    // At 0.7 s a tween is 0.2 s into its second 0.5 s loop, 0.4 of the way: Yoyo is on its way
    // back at 1 − 0.4 = 0.6, Restart is at 0.4 again. Incremental starts each loop where the last
    // one ended, so 1.2 s gives two whole loops plus 0.4, or 2.4. Five frames land on a loop
    // boundary, where the value is still the end of the loop just finished.
    const Case cases[] = {
        {LoopType::Yoyo, 2, 5, 1.0f, true, 1},          {LoopType::Yoyo, 2, 7, 0.6f, true, 1},
        {LoopType::Yoyo, 2, 10, 0.0f, false, 2},        {LoopType::Restart, 2, 7, 0.4f, true, 1},
        {LoopType::Restart, 2, 10, 1.0f, false, 2},     {LoopType::Incremental, 3, 12, 2.4f, true, 2},
        {LoopType::Incremental, 3, 15, 3.0f, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loop type " + std::to_string(static_cast<int>(c.type)) + ", " +
                     std::to_string(c.frames) + " frames");
        Transform* t = Make();
        int steps = 0, completes = 0;
        Tween tween = Tweens::MoveX(t, 1.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_NEAR(t->position().x, c.x, 1e-4f);
        EXPECT_EQ(tween.IsValid(), c.running);
        EXPECT_EQ(steps, c.stepCalls);
        // OnComplete belongs to the whole tween, not to a loop, so it stays at 0 while loops
        // remain.
        EXPECT_EQ(completes, c.running ? 0 : 1);
        tween.Kill();  // its callbacks refer to this iteration's counters
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Transform* cart = Make();
    int completes = 0;
    // The tutorial's cart pulse: to 1.1 in 0.5 s and back, forever.
    Tweens::Scale(cart, 1.1f, 0.5f)
        .SetEase(Ease::InSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(7)
        .OnComplete([&] { ++completes; });
    float spin = 0.0f;
    // A loop count of -1 means endless. After 10.5 s of 1 s loops, ten are complete and the
    // eleventh is half done, hence 0.5 below.
    Tween spinner =
        Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { spin = v; }).SetEase(Ease::Linear).SetLoops(-1);
    Frames(105);  // 10.5 s
    EXPECT_NEAR(spin, 0.5f, 1e-3f);
    EXPECT_EQ(spinner.CompletedLoops(), 10);
    EXPECT_TRUE(Near(cart->localScale(), {1.1f, 1.1f, 1.1f}, 1e-3f));  // 21 half-periods: at the far end
    EXPECT_TRUE(Tweens::IsTweening(7));
    EXPECT_EQ(completes, 0);
    // With no last loop the total duration is infinite, so callers must not do arithmetic on it as
    // if it were a finite time.
    EXPECT_TRUE(std::isinf(spinner.Duration()));
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtTheEndOfItsDelay) {
    Transform* t = Make();
    std::vector<int> startFrames;
    // The start value is read when the delay ends, not when the tween is created. The delay is
    // used up in frame 3, which is also when OnStart fires; the move then runs from 5 to 10, so
    // five frames later x is 5 + 0.5 · 5 = 7.5.
    Tweens::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] {
        startFrames.push_back(world.frameCount());
    });
    Frames(2);
    EXPECT_EQ(t->position().x, 0.0f);
    t->setPosition({5, 0, 0});  // moved by someone else while the tween waits
    Frames(1);
    EXPECT_EQ(startFrames, std::vector<int>{3});
    Frames(5);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
    // Delay and move together take 1.3 s, which is 13 frames; this brings the total to exactly
    // that.
    Frames(5);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(startFrames.size(), 1u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    Transform* scaled = Make();
    Transform* real = Make();
    int scaledUpdates = 0;
    Tweens::MoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++scaledUpdates; });
    // SetUpdate(true) puts the tween on unscaled time, so it gains 0.1 s per frame whatever the
    // time scale is.
    Tweens::MoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(1);
    world.setTimeScale(0.0f);
    scaled->setPosition({-1, 0, 0});  // a stopped tween does not overwrite others' changes
    Frames(4);
    // The single call comes from the frame before the stop: a frame in which the tween's time does
    // not advance neither writes a value nor calls OnUpdate.
    EXPECT_EQ(scaledUpdates, 1);
    EXPECT_EQ(scaled->position().x, -1.0f);
    EXPECT_NEAR(real->position().x, 0.5f, 1e-4f);
    // The scaled tween has 0.1 s behind it and gains 2 · 0.1 s in this frame, giving 0.3. The
    // value is computed from the tween's own start, so the -1 written in between leaves no trace.
    world.setTimeScale(2.0f);
    Frames(1);
    EXPECT_NEAR(scaled->position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(real->position().x, 0.6f, 1e-4f);
}

TEST_F(TweenTest, SpeedFactorScalesOneTweenAndRejectsNonFiniteFactors) {
    Transform* fast = Make();
    Transform* slow = Make();
    Tween f = Tweens::MoveX(fast, 1.0f, 1.0f).SetEase(Ease::Linear).SetSpeed(2.0f);
    Tweens::MoveX(slow, 1.0f, 1.0f).SetEase(Ease::Linear).SetSpeed(0.5f);
    {
        // 1 / a time scale of 0 must not turn the tween's clock into NaN.
        LogCapture log;
        // The rejected call leaves the earlier factor of 2 in force, as the positions show: 0.4 s
        // at factor 2 gives 0.8, and the fifth frame ends the tween in half its nominal time.
        f.SetSpeed(std::numeric_limits<float>::infinity());
        EXPECT_TRUE(log.Contains("Tween SetSpeed ignored: the factor must be finite and not negative"));
    }
    Frames(4);
    EXPECT_NEAR(fast->position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(slow->position().x, 0.2f, 1e-4f);
    Frames(1);
    EXPECT_EQ(fast->position().x, 1.0f);
    EXPECT_FALSE(f.IsValid());
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Transform* t = Make();
    Tween tween = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(3);
    // Time spent paused is not made up later: three frames, three paused ones and two more give
    // 0.5, not 0.8.
    tween.Pause();
    Frames(3);
    EXPECT_NEAR(t->position().x, 0.3f, 1e-4f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(2);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
}

// ---------------------------------------------------------------- ids, targets, completion

TEST_F(TweenTest, KillByIdStopsWhereItIsCompleteByIdJumpsToTheEnd) {
    // Both cases stop the tween halfway, at x = 5. The flag passed to Kill decides whether it
    // first jumps to its end value and calls OnComplete; OnKill is called either way.
    struct Case {
        bool complete;
        float x;
        int completes;
    };
    for (const Case& c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "complete" : "kill");
        Transform* door = Make();
        Transform* other = Make();
        int completes = 0, kills = 0;
        Tweens::MoveX(door, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetId(12310)
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
        Tween untouched = Tweens::MoveX(other, 10.0f, 1.0f).SetId(12309);
        Frames(5);
        // Kill returns how many tweens it ended. The neighbouring id 12309 is there to show that
        // only an exact match counts.
        EXPECT_EQ(manager().Kill(12310, c.complete), 1);
        EXPECT_NEAR(door->position().x, c.x, 1e-4f);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(Tweens::IsTweening(12310));
        EXPECT_TRUE(untouched.IsValid());
        Frames(5);
        EXPECT_EQ(completes, c.completes);  // nothing fires twice
        EXPECT_NEAR(door->position().x, c.x, 1e-4f);
        // The id is free again once its tween has ended, so killing it a second time finds
        // nothing, and the next iteration can reuse it without meeting the old tween.
        EXPECT_EQ(manager().Kill(12310), 0);
    }
}

TEST_F(TweenTest, CompletingAnUnstartedTweenStartsAndEndsItOnce) {
    Transform* t = Make();
    std::vector<std::string> calls;
    // No frame runs in this test, so the tween is still inside its delay when it is completed.
    // Completing it skips the delay but still calls OnStart first, so a callback that relies on
    // the start having happened can do so.
    Tweens::MoveX(t, 3.0f, 1.0f)
        .SetDelay(0.5f)
        .SetId(133)
        .OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    EXPECT_EQ(Tweens::Complete(133), 1);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenFinishesTheLoopUnderWay) {
    struct Case {
        LoopType type;
        // In loop 2 a Restart move runs from 0 to 1 again and so ends at 1, while a Yoyo move runs
        // back and ends at 0.
        float x;  // the end of loop 2 (index 1) of a move from 0 to 1
    };
    for (const Case& c : {Case{LoopType::Restart, 1.0f}, Case{LoopType::Yoyo, 0.0f}}) {
        Transform* t = Make();
        int steps = 0, completes = 0;
        Tween tween = Tweens::MoveX(t, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        Frames(15);
        tween.Complete();
        EXPECT_NEAR(t->position().x, c.x, 1e-5f);
        // One step comes from the loop boundary at 1 s, the other from Complete closing the loop
        // that was half done at 1.5 s.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsValid());
    }
}

TEST_F(TweenTest, TargetOperationsFindOnlyThatTargetsTweens) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tweens::Move(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    Tweens::Scale(b, 2.0f, 1.0f).SetEase(Ease::Linear);
    float fill = 0.0f;
    // The component sits on a's own game object, yet the target is compared as the exact object: a
    // tween tagged with the component is not found through the transform.
    Component* image = a->gameObject()->AddComponent<Component>();
    // A getter and setter pair names no object, so SetTarget is what makes this tween findable by
    // target. The transform shortcuts above set their transform as target themselves.
    Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f).SetTarget(image);
    Frames(2);
    EXPECT_EQ(Tweens::KillTarget(a), 2);
    EXPECT_FALSE(Tweens::IsTweeningTarget(a));
    EXPECT_TRUE(Tweens::IsTweeningTarget(image));
    EXPECT_EQ(Tweens::KillTarget(image), 1);
    EXPECT_EQ(Tweens::CompleteTarget(b), 1);
    EXPECT_EQ(b->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(manager().RunningCount(), 0);
}

// Ids and targets are looked up, not scanned: a re-tagged tween, a recycled slot and tagging
// out of creation order must all find what a scan would.
TEST_F(TweenTest, KillsByIdAndTargetFollowRetaggingSlotReuseAndCreationOrder) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    std::vector<std::string> kills;
    // Makes a kill callback that records a name. The name is kept as a pointer, which is fine for
    // string literals since they live as long as the program.
    auto log = [&](const char* name) { return [&kills, name] { kills.push_back(name); }; };

    Tween first = Tweens::MoveX(a, 1.0f, 1.0f).OnKill(log("first"));
    Tweens::MoveX(b, 1.0f, 1.0f).SetId(7).OnKill(log("second"));
    // Tweens sharing an id are killed in creation order, whatever the order in which they were
    // tagged.
    first.SetId(7);  // tagged after the second: still killed first
    EXPECT_EQ(Tweens::Kill(7), 2);
    EXPECT_EQ(kills, (std::vector<std::string>{"first", "second"}));

    // A tween has one id and one target at a time. Setting either again drops the old tag, so
    // neither id 8 nor target a finds this tween any more.
    Tween moved = Tweens::MoveX(a, 1.0f, 1.0f).SetId(8).SetTarget(b);
    moved.SetId(9);
    EXPECT_EQ(Tweens::Kill(8), 0);
    EXPECT_FALSE(Tweens::IsTweeningTarget(a));  // the transform shortcut's target was replaced
    EXPECT_TRUE(Tweens::IsTweeningTarget(b));
    EXPECT_TRUE(Tweens::IsTweening(9));
    EXPECT_EQ(Tweens::KillTarget(b), 1);
    EXPECT_EQ(Tweens::Kill(9), 0);

    // Slots of the killed tweens are recycled after the next update; their old tags do not follow.
    Frames(1);
    Tween fresh = Tweens::MoveX(a, 1.0f, 1.0f);
    Tween other = Tweens::MoveX(b, 1.0f, 1.0f).SetId(70);
    EXPECT_EQ(Tweens::Kill(7), 0);
    EXPECT_EQ(Tweens::Kill(9), 0);
    // Counts just the fresh tween. A leftover tag from a recycled slot would raise the count or
    // end the tween on b as well.
    EXPECT_EQ(Tweens::KillTarget(a), 1);
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_TRUE(other.IsValid());
}

// ---------------------------------------------------------------- callbacks that change tweens

TEST_F(TweenTest, CallbacksMayKillOtherTweensAndTheirOwn) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    int aKills = 0, aCompletes = 0, bKills = 0;
    // Declared ahead of the tween so that its own callback can name it. The capture is by
    // reference and is read only while frames run, by which time the handle has been assigned.
    Tween self;
    self = Tweens::MoveX(a, 1.0f, 1.0f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   // The margin absorbs float rounding, so the kills happen in the third frame and
                   // not one later.
                   if (a->position().x >= 0.3f - 1e-4f) {
                       Tweens::Kill(2);
                       self.Kill();
                   }
               })
               .OnKill([&] { ++aKills; })
               .OnComplete([&] { ++aCompletes; });
    Tweens::MoveX(b, 1.0f, 1.0f).SetId(2).OnKill([&] { ++bKills; });
    // Guards the manager's pass over its tweens: two are killed in the middle of the third frame,
    // and this one must still get that frame's update, reaching 0.3 with no step skipped or
    // doubled.
    Tween later = Tweens::MoveX(c, 1.0f, 1.0f).SetEase(Ease::Linear);  // updated after the kills
    Frames(3);
    EXPECT_FALSE(self.IsValid());
    EXPECT_FALSE(Tweens::IsTweening(2));
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_NEAR(c->position().x, 0.3f, 1e-4f);
    Frames(7);
    EXPECT_EQ(c->position().x, 1.0f);
    EXPECT_FALSE(later.IsValid());
}

TEST_F(TweenTest, CompletionCallbacksMayKillEverythingCompleteThemselvesOrStartTheNextTween) {
    Transform* t = Make();
    Transform* bystander = Make("bystander");
    std::vector<std::string> calls;
    Tween second;
    // The tween is already out of reach while its completion callback runs: Complete(79) returns
    // 0, and KillAll counts the bystander alone. Otherwise the callback could start itself again
    // without end.
    Tweens::MoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear).SetId(79).OnComplete([&] {
        calls.push_back("first done");
        EXPECT_EQ(Tweens::Complete(79), 0);  // already finishing: not found, not repeated
        EXPECT_EQ(Tweens::KillAll(), 1);     // the bystander
        second = Tweens::MoveX(t, 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
            calls.push_back("second done");
        });
    });
    Tweens::Scale(bystander, 3.0f, 1.0f).OnKill([&] { calls.push_back("bystander killed"); });
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first done", "bystander killed"}));
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(t->position().x, 1.0f);  // the new tween starts with the next update
    // The follow-up tween runs from 1 back to 0 in 0.2 s, so one frame takes it to 0.5 and the
    // second finishes it.
    Frames(1);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(calls.back(), "second done");
    EXPECT_EQ(t->position().x, 0.0f);
}

TEST_F(TweenTest, CallbacksMayReplaceThemselves) {
    Transform* t = Make();
    std::vector<int> seen;
    Tween tween = Tweens::MoveX(t, 1.0f, 1.0f);
    tween.OnUpdate([&, tween]() mutable {
        seen.push_back(1);
        // Destroys the running callable's stored copy; the call must not notice.
        tween.OnUpdate([&] { seen.push_back(2); });
    });
    Frames(3);
    // The replacement takes over from the next frame: the first frame runs the old callback once,
    // the other two run the new one.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, KillInsideTheKillCallbackIsHarmless) {
    Transform* t = Make();
    int kills = 0;
    // A tween being killed counts as gone before OnKill runs, so the nested calls, even KillAll
    // with completion, do not call it again.
    Tweens::MoveX(t, 1.0f, 1.0f).SetId(5).OnKill([&] {
        ++kills;
        Tweens::Kill(5);
        Tweens::KillAll(true);
    });
    EXPECT_EQ(Tweens::Kill(5), 1);
    EXPECT_EQ(kills, 1);
    // One more update shows that the manager can still run after being re-entered from a kill.
    Frames(1);
}

// ---------------------------------------------------------------- lifetimes

TEST_F(TweenTest, TweenOfAFreedObjectIsKilledWithoutCallbacks) {
    Transform* t = Make();
    float fill = 0.0f;
    // The setter of the bar below never touches this component; SetTarget alone ties the tween's
    // life to it, so the tween ends when the component's object is destroyed.
    Component* image = Make("image")->gameObject()->AddComponent<Component>();
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween move = Tweens::Move(t, {1, 0, 0}, 1.0f).SetId(3).OnComplete(count).OnKill(count);
    Tween scale = Tweens::Scale(t, 2.0f, 1.0f).SetId(4).OnKill(count);
    Tween bar = Tweens::To([&] { return fill; },
                           [&](float v) {
                               fill = v;
                               // Counts writes as well as callbacks, so a value set after the
                               // target is gone would show up too.
                               ++calls;
                           },
                           1.0f, 1.0f)
                    .SetTarget(image);
    Frames(2);
    // The two live frames have already called the setter, so counting starts afresh just before
    // the objects go.
    calls = 0;
    world.Destroy(t->gameObject());  // between frames: freed at once
    world.Destroy(image->gameObject());
    EXPECT_EQ(Tweens::Kill(4), 1);  // found, but its kill callback would meet a freed object
    // The tweens whose objects are gone are dropped by this update, after which the handles turn
    // invalid and id 3 finds nothing.
    Frames(1);
    EXPECT_FALSE(move.IsValid());
    EXPECT_FALSE(scale.IsValid());
    EXPECT_FALSE(bar.IsValid());
    EXPECT_FALSE(Tweens::IsTweening(3));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::Complete(3), 0);
}

// Destroy during a frame frees at the end of it; the tween must stop before touching it.
class Destroyer : public Component {
public:
    // Set by the test between frames, so that the destruction itself happens inside the next one.
    bool armed = false;
    void Update() override {
        if (armed) World::Current().Destroy(gameObject());
    }
};

TEST_F(TweenTest, TargetDestroyedDuringAFrameIsLeftAloneAfterwards) {
    Transform* key = Make("key");
    auto* destroyer = key->gameObject()->AddComponent<Destroyer>();
    int completes = 0;
    // Lasts 1.1 s while the test runs 0.5 s, so an invalid handle at the end can come only from
    // the destroyed target, not from the tween finishing.
    Tween flight = Tweens::Move(key, {5, 0, 0}, 1.1f).SetEase(Ease::InBack).OnComplete([&] { ++completes; });
    Frames(2);
    destroyer->armed = true;
    Frames(3);
    EXPECT_FALSE(flight.IsValid());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CompletionMayDestroyItsOwnTarget) {
    Transform* key = Make("key");
    // Completes in the second frame, with the tween still being processed while its target is
    // marked for destruction. The two frames after that would expose a later access to the freed
    // transform.
    Tweens::Move(key, {5, 0, 0}, 0.2f).OnComplete([&] { world.Destroy(key->gameObject()); });
    Frames(4);
    EXPECT_EQ(world.Find("key"), nullptr);
    EXPECT_EQ(manager().RunningCount(), 0);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheirWorld) {
    Tween early;
    {
        // Becomes the current world while it lives, so the object and the tween below are created
        // in it. The fixture's world is current again once the scope closes.
        World inner{std::make_unique<FixedStepClock>(0.1)};
        Transform* t = GameObject::Create("t")->transform();
        // The failure is planted in the callback itself: it goes off if ending the world kills the
        // tween in the ordinary way, with OnKill.
        early =
            Tweens::MoveX(t, 1.0f, 1.0f).OnKill([] { ADD_FAILURE() << "no callback while a world ends"; });
        // A callback holding its own handle must not keep storage alive (checked by the
        // leak sanitizer).
        early.OnUpdate([self = early] { (void)self.IsValid(); });
        ASSERT_NE(TweenManager::Find(inner), nullptr);
        inner.RunFrames(2);
        EXPECT_TRUE(early.IsValid());
    }
    EXPECT_EQ(&World::Current(), &world);
    EXPECT_FALSE(early.IsValid());
    // A dead handle's setters still return a handle, so a chain can go on without a check at each
    // link.
    early.SetEase(Ease::Linear).SetLoops(3).Kill();  // all no-ops
    early.Complete();
    EXPECT_EQ(early.Duration(), 0.0f);
    EXPECT_EQ(TweenManager::Find(world), nullptr);  // made only on first use
}

// ---------------------------------------------------------------- kinds of tween

TEST_F(TweenTest, JumpArcsRiseByTheJumpPower) {
    // Height follows a parabola in each jump: with f the fraction of the current jump, y = 4 ·
    // power · f · (1 − f).
    struct Case {
        int jumps;
        int frames;  // of a 1 s jump from (0, 0, 0) to (4, 0, 0) with power 2
        Vector3 at;
    };
    // At 0.2 s one jump has f = 0.2, so y = 8 · 0.2 · 0.8 = 1.28; two jumps have f = 0.4, so y = 8
    // · 0.4 · 0.6 = 1.92. Two jumps touch the ground halfway, at y = 0. x is 4 times the elapsed
    // fraction throughout.
    const Case cases[] = {
        {1, 5, {2, 2, 0}}, {1, 2, {0.8f, 1.28f, 0}}, {2, 2, {0.8f, 1.92f, 0}},
        {2, 5, {2, 0, 0}}, {1, 10, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jumps) + " jumps, " + std::to_string(c.frames) + " frames");
        Transform* luggage = Make();
        Tweens::Jump(luggage, {4, 0, 0}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        Frames(c.frames);
        EXPECT_TRUE(Near(luggage->position(), c.at));
    }
}

TEST_F(TweenTest, PathRunsAtConstantSpeedAndReportsEachWaypoint) {
    Transform* porter = Make();
    std::vector<std::pair<int, int>> reached;  // (waypoint, frame)
    // The legs, counted from the start position, are 1, 1 and 2 long, so 4 units in 4 s is one
    // unit per second whatever the length of a leg. At 2.5 s the porter is 0.5 into the last leg,
    // at x = 1.5.
    Tween walk = Tweens::Path(porter, {{1, 0, 0}, {1, 0, 1}, {3, 0, 1}}, 4.0f, PathType::Linear, 10)
                     .SetEase(Ease::Linear)
                     .OnWaypoint([&](int i) { reached.emplace_back(i, world.frameCount()); });
    Frames(25);  // 2.5 of 4 length units
    EXPECT_TRUE(Near(porter->position(), {1.5f, 0, 1}));
    Frames(15);
    EXPECT_EQ(porter->position(), (Vector3{3, 0, 1}));
    // Index 0 is the start position and is reported in the first frame; the given points follow
    // from 1. They are reached after 1, 2 and 4 units, hence frames 10, 20 and 40.
    EXPECT_EQ(reached, (std::vector<std::pair<int, int>>{{0, 1}, {1, 10}, {2, 20}, {3, 40}}));
    EXPECT_FALSE(walk.IsValid());
}

TEST_F(TweenTest, CompletingAPathReportsTheWaypointsItSkips) {
    Transform* hand = Make("hand", {0, 0, 0}, Make("canvas", {10, 0, 0}));
    std::vector<int> reached;
    // The points are in the parent's space, so the end at local x = 3 is world x = 13.
    Tween walk = Tweens::LocalPath(hand, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3.0f)
                     .SetEase(Ease::Linear)
                     .OnWaypoint([&](int i) { reached.push_back(i); });
    Frames(15);
    // At 1.5 s waypoints 0 and 1 have been reported. Completing reports 2 and 3 in order, so code
    // that counts on seeing each waypoint once still works.
    walk.Complete();
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(hand->position(), (Vector3{13, 0, 0}));
}

TEST_F(TweenTest, CurvedPathPassesThroughItsPointsOffTheStraightLine) {
    Transform* t = Make();
    std::vector<Vector3> atWaypoint;
    Tweens::Path(t, {{1, 0, 1}, {2, 0, 0}}, 1.0f, PathType::CatmullRom, 20)
        .SetEase(Ease::Linear)
        .OnWaypoint([&](int) { atWaypoint.push_back(t->position()); });
    // The callback samples the position at frame granularity. With 1 ms steps the object moves a
    // few thousandths of a unit per frame, which keeps the sample within the 0.01 tolerance; 0.1 s
    // steps would be far too coarse.
    static_cast<FixedStepClock&>(world.clock()).setStep(0.001);
    world.RunFrames(250);
    // A quarter of the way along the curve lies near the first arc's crest, beyond the
    // straight segment's z at that x.
    EXPECT_GT(t->position().z, t->position().x + 0.05f);
    // Takes the total to 1.05 s, a little past the 1 s duration, so accumulated rounding cannot
    // leave the path unfinished.
    world.RunFrames(800);
    ASSERT_EQ(atWaypoint.size(), 3u);
    EXPECT_TRUE(Near(atWaypoint[1], {1, 0, 1}, 0.01f));
    EXPECT_EQ(t->position(), (Vector3{2, 0, 0}));
}

TEST_F(TweenTest, RotationsTurnTheShortWayEulerAnglesOrAboutLocalAxes) {
    struct Case {
        const char* name;
        Vector3 start;  // Euler degrees
        Vector3 end;
        RotateMode mode;
        Vector3 halfway;
    };
    // From 350 to 10, Shortest turns 20 degrees through 0, while Euler interpolates the numbers
    // and passes 180. A spin to 360 needs Euler, because both ends are the same rotation and the
    // short way would not move. AddLocal turns about the object's own axes, here 45 of 90 degrees
    // on top of the start.
    const Case cases[] = {
        {"short way across 0", {0, 350, 0}, {0, 10, 0}, RotateMode::Shortest, {0, 0, 0}},
        {"Euler the long way", {0, 350, 0}, {0, 10, 0}, RotateMode::Euler, {0, 180, 0}},
        {"full spin", {0, 0, 0}, {0, 0, 360}, RotateMode::Euler, {0, 0, 180}},
        {"about the local axis", {0, 90, 0}, {0, 0, 90}, RotateMode::AddLocal, {0, 90, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make();
        t->setLocalEulerAngles(c.start);
        Tweens::LocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_TRUE(SameRotation(t->localRotation(), Quaternion::Euler(c.halfway)));
        Frames(5);
        // For AddLocal the given angles are a turn and not a destination, so the expected end is
        // the start followed by that turn, in this order of multiplication.
        const Quaternion end = c.mode == RotateMode::AddLocal
                                   ? Quaternion::Euler(c.start) * Quaternion::Euler(c.end)
                                   : Quaternion::Euler(c.end);
        EXPECT_TRUE(SameRotation(t->localRotation(), end));
    }
    // World rotation under a turned parent.
    Transform* child = Make("child", {}, Make("parent"));
    // The child's own rotation is zero, so its world rotation starts at 90 degrees. Halfway to 180
    // is 135 in world space, which a tween of the local rotation would miss.
    child->parent()->setLocalEulerAngles({0, 90, 0});
    Tweens::Rotate(child, Quaternion::Euler(0, 180, 0), 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0, 135, 0)));
}

TEST_F(TweenTest, PunchRotationSwingsAroundTheStartAndSettlesExactlyOnIt) {
    // The elevator panel's warning shake: 30 degrees about the screen-forward axis, 0.7 s,
    // vibrato 8, elasticity 1 (or 0: never past the start).
    for (const float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE("elasticity " + std::to_string(elasticity));
        Transform* plate = Make();
        const Quaternion start = Quaternion::Euler(0, 20, 0);
        plate->setLocalRotation(start);
        Tween shake = Tweens::PunchRotation(plate, {0, 0, 30}, 0.7f, 8, elasticity);
        static_cast<FixedStepClock&>(world.clock()).setStep(0.01);
        float most = 0.0f, least = 0.0f;
        int frames = 0;
        // The frame limit stops the test from hanging if the tween never ends; 0.7 s in steps of
        // 0.01 s should take 70.
        while (shake.IsValid() && frames < 100) {
            world.Step();
            ++frames;
            // Taking the start rotation out leaves the swing alone. Angles above 180 are then
            // folded to negative ones, so 350 counts as a swing of -10 and not as a new maximum.
            float z = (Quaternion::Inverse(start) * plate->localRotation()).EulerAngles().z;
            if (z > 180.0f) z -= 360.0f;
            most = std::max(most, z);
            least = std::min(least, z);
        }
        EXPECT_EQ(frames, 70);
        EXPECT_GT(most, 20.0f);
        EXPECT_LE(most, 30.0f);
        if (elasticity > 0) {
            EXPECT_LT(least, -10.0f);
        } else {
            EXPECT_GE(least, -1e-3f);
        }
        // Exactly the start, up to the transform's own normalisation.
        const Quaternion end = plate->localRotation();
        // A quaternion and its negation are the same rotation, so the size of the dot product is
        // compared with 1 and its sign is ignored.
        EXPECT_NEAR(std::abs(Quaternion::Dot(end, start)), 1.0f, 1e-6f);
        static_cast<FixedStepClock&>(world.clock()).setStep(0.1);
    }
}

TEST_F(TweenTest, ValueTweensThroughGettersAndSetters) {
    float fill = 0.0f;
    Vector2 anchored{0, 0};
    Color background{1, 0, 0, 1};
    Color text{0, 0, 1, 1};
    float reported = -1.0f;
    Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{170, 20}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return background; }, [&](Color c) { background = c; }, Color{0, 1, 0, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Fade([&] { return text; }, [&](Color c) { text = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Has no getter, as both ends are given; the setter receives 15 at half time. The initial -1
    // lies outside the range and shows whether it was called.
    Tweens::Float(10.0f, 20.0f, 1.0f, [&](float v) { reported = v; }).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(fill, 0.5f, 1e-4f);
    EXPECT_NEAR(anchored.x, 85.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, 10.0f, 1e-3f);
    EXPECT_NEAR(background.r, 0.5f, 1e-4f);
    EXPECT_NEAR(background.g, 0.5f, 1e-4f);
    EXPECT_NEAR(text.a, 0.5f, 1e-4f);
    EXPECT_EQ(text.b, 1.0f);  // a fade leaves the colour alone
    EXPECT_NEAR(reported, 15.0f, 1e-3f);
    Frames(5);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(background, (Color{0, 1, 0, 1}));
    EXPECT_EQ(reported, 20.0f);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToOthers) {
    // Sliding doors move along local z while something else may move them on y.
    Transform* door = Make("door", {1, 0, 2});
    // Both door tweens work on the same local position. Each may write just its own axis, since
    // writing the whole vector would undo the other's progress in the same frame.
    Tweens::LocalMoveZ(door, 3.55f, 0.4f).SetEase(Ease::InOutSine);
    Tweens::LocalMoveY(door, 1.0f, 0.4f).SetEase(Ease::Linear);
    Transform* scale = Make("scale");
    scale->setLocalScale({1, 0.1f, 1});
    Tweens::ScaleY(scale, 1.0f, 0.6f).SetEase(Ease::OutBounce);
    Frames(2);
    EXPECT_NEAR(door->localPosition().z, 2.775f, 1e-4f);  // sine in-out is 0.5 at half time
    EXPECT_NEAR(door->localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(door->localPosition().x, 1.0f);
    // The door has arrived after 0.4 s; the total of 0.6 s also lets the bounce finish, so the
    // three end values can be compared exactly.
    Frames(4);
    EXPECT_EQ(door->localPosition(), (Vector3{1, 1, 3.55f}));
    EXPECT_EQ(scale->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    std::vector<int> frames;
    Tweens::DelayedCall(0.25f, [&] { frames.push_back(world.frameCount()); });
    // Records a negative frame number to tell the two calls apart in one list.
    Tweens::DelayedCall(0.25f, [&] { frames.push_back(-world.frameCount()); }).SetUpdate(true);
    // Game time now gains 0.05 s per frame, so 0.25 s takes five frames; the unscaled call passes
    // 0.25 s in frame 3. The sixth frame shows that neither fires again.
    world.setTimeScale(0.5f);
    Frames(6);
    EXPECT_EQ(frames, (std::vector<int>{-3, 5}));
}

TEST_F(TweenTest, MissingTransformIsLoggedAndGivesAnInvalidHandle) {
    LogCapture log;
    // The chain goes on from an invalid handle, so SetId has no tween to tag and id 4 must remain
    // unknown.
    Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1.0f).SetId(4);
    EXPECT_FALSE(t.IsValid());
    EXPECT_TRUE(log.Contains("Tween Move without a transform; nothing is tweened"));
    EXPECT_FALSE(Tweens::IsTweening(4));
}

}  // namespace
}  // namespace Engine
