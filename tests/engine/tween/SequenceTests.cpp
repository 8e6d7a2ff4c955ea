/*
 * Plays sequences on the fixture's 0.1 s clock and checks both the values they write and the frame
 * in which each callback fires. Most of the timing is read from strings such as "out@10", which
 * Note builds when a callback runs. A sequence is filled first and starts with the next frame;
 * from then on it accepts no more tweens, and the tweens inside it are controlled only through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

using TweenTesting::Near;

class SequenceTest : public TweenTesting::TweenTest {
protected:
    // The base class has already built the world when this initialiser runs, so the object can be
    // created in it here.
    Transform* a = Make("a");
    std::vector<std::string> calls;
    // The text is copied into the callback, but the frame number is read when the callback runs.
    // The callback also keeps a pointer to the fixture.
    auto Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(world.frameCount())); };
    }

    /// 0 … 1 s: move to x = 10 and scale to 2; 1 … 1.5 s: pause; 1.5 s: a callback;
    /// 1.5 … 2 s: move back to x = 0.
    Sequence Build() {
        Sequence s = Tweens::CreateSequence();
        // Join starts its tween together with the one appended before it, so the scale adds no
        // length: 1 + 0.5 + 0 + 0.5 = 2 s.
        s.Append(Tweens::MoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("out")))
            .Join(Tweens::Scale(a, 2.0f, 1.0f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback(Note("callback"))
            .Append(Tweens::MoveX(a, 0.0f, 0.5f).SetEase(Ease::Linear));
        s.OnComplete(Note("done"));
        return s;
    }
};

TEST_F(SequenceTest, PlaysItsTimelineInOrder) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Frames(5);
    EXPECT_NEAR(a->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(a->localScale().x, 1.5f, 1e-4f);
    Frames(9);  // 1.4 s: in the pause
    EXPECT_EQ(a->position().x, 10.0f);
    EXPECT_EQ(a->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(calls, std::vector<std::string>{"out@10"});
    Frames(3);  // 1.7 s: the second move starts from where the first ended
    // 0.2 s into a 0.5 s move from 10 to 0: 10 − 10 · 0.4 = 6.
    EXPECT_NEAR(a->position().x, 6.0f, 1e-4f);
    Frames(3);
    EXPECT_EQ(a->position().x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"out@10", "callback@15", "done@20"}));
    EXPECT_FALSE(s.IsValid());
}

TEST_F(SequenceTest, RestartLoopsReplayEverythingAndYoyoFiresCallbacksBothWays) {
    Sequence s = Build();
    s.SetLoops(2, LoopType::Restart);
    Frames(25);  // 0.5 s into the second loop: back at the start values, moving again
    EXPECT_NEAR(a->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(a->localScale().x, 1.5f, 1e-4f);
    Frames(15);
    // The nested callbacks fire again 20 frames later, while the sequence's own OnComplete waits
    // for the last loop.
    EXPECT_EQ(calls, (std::vector<std::string>{"out@10", "callback@15", "out@30", "callback@35", "done@40"}));

    calls.clear();
    Transform* b = Make("b");
    Sequence y = Tweens::CreateSequence();
    // Built at frame 40, so 0.5 s is frame 45 on the way out and, 1.5 s in, frame 55 on the way
    // back.
    y.Append(Tweens::MoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.5f, Note("half"));
    y.SetLoops(2, LoopType::Yoyo);
    Frames(15);  // halfway back
    EXPECT_NEAR(b->position().x, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(b->position().x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"half@45", "half@55"}));
}

TEST_F(SequenceTest, CompletingPassesTheRestOfTheTimeline) {
    Sequence s = Build();
    s.SetId(199);
    Frames(3);
    EXPECT_EQ(Tweens::Complete(199), 1);
    EXPECT_EQ(a->position().x, 0.0f);
    EXPECT_EQ(a->localScale(), (Vector3{2, 2, 2}));
    // Completion skips no callback: those still ahead fire at once, in timeline order, all in
    // frame 3. The position ends at 0 because the second move is applied after the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"out@3", "callback@3", "done@3"}));
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    int nestedKills = 0;
    // The callback is set before nesting.
    Tween inner = Tweens::MoveX(a, 3.0f, 1.0f).SetId(5).OnKill([&] { ++nestedKills; });
    Sequence s = Tweens::CreateSequence();
    s.Append(inner).SetId(6);
    {
        LogCapture log;
        EXPECT_EQ(Tweens::Kill(5), 0);  // found through the sequence only
        inner.Kill();
        inner.SetLoops(3);
        EXPECT_TRUE(log.Contains("Tween Kill ignored: the tween belongs to a sequence"));
        EXPECT_TRUE(log.Contains("Tween SetLoops ignored: the tween belongs to a sequence"));
    }
    Frames(2);
    EXPECT_TRUE(inner.IsValid());
    // Counts the sequence as one tween, yet ends the nested one with it and fires its OnKill.
    EXPECT_EQ(Tweens::Kill(6), 1);
    EXPECT_FALSE(inner.IsValid());
    EXPECT_EQ(nestedKills, 1);
}

TEST_F(SequenceTest, RefusesWhatItCannotPlay) {
    struct Case {
        const char* name;
        const char* line;
    };
    LogCapture log;
    Sequence s = Tweens::CreateSequence();
    Tween endless = Tweens::MoveX(a, 1.0f, 1.0f).SetLoops(-1);
    s.Append(endless);
    s.Append(s);
    // Gives s a second of content, so the single frame below starts it and leaves it running for
    // the last refusal.
    s.AppendInterval(1.0f);
    Transform* b = Make("b");
    Tween started = Tweens::MoveX(b, 1.0f, 1.0f);
    // One frame starts both the separate tween and s, which sets up the two "already started"
    // cases.
    Frames(1);
    Tweens::CreateSequence().Append(started);
    s.Append(Tweens::MoveX(Make("c"), 1.0f, 1.0f));
    const Case cases[] = {
        {"endless", "Sequence Append ignored: an endless tween cannot be nested"},
        {"itself", "Sequence Append ignored: a sequence cannot hold itself"},
        {"tween started", "Sequence Append ignored: the tween has already started"},
        {"sequence started", "Sequence Append ignored: the sequence has already started"},
    };
    for (const Case& c : cases) EXPECT_TRUE(log.Contains(c.line)) << c.name;
    // The refused tweens play on their own.
    Frames(1);
    // 1 − (1 − 0.2)² = 0.36 after two frames, so being refused did not disturb its clock.
    EXPECT_NEAR(b->position().x, 0.36f, 1e-4f);  // OutQuad at 0.2
    EXPECT_TRUE(endless.IsValid());
}

TEST_F(SequenceTest, AFreedNestedTargetIsSkippedWhileTheRestPlaysOn) {
    Transform* doomed = Make("doomed");
    Sequence s = Tweens::CreateSequence();
    // Both moves share the first second. Only the target of the first is freed, at 0.3 s, so its
    // callback must stay silent while the sequence keeps its full length.
    s.Append(Tweens::MoveX(doomed, 5.0f, 1.0f).OnComplete(Note("doomed")))
        .Join(Tweens::MoveX(a, 5.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("survivor")));
    s.OnComplete(Note("done"));
    Frames(3);
    world.Destroy(doomed->gameObject());
    Frames(7);
    EXPECT_EQ(a->position().x, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"survivor@10", "done@10"}));
}

TEST_F(SequenceTest, InsertPlacesTweensAndDelaysCountInTheirLength) {
    Transform* b = Make("b");
    Sequence s = Tweens::CreateSequence();
    // The inserted tween ends at 1 s, and Append continues from there. The delay counts too: 1 +
    // 0.2 + 0.5 = 1.7 s.
    s.Insert(0.5f, Tweens::MoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.7f);
    Frames(7);
    // At 0.7 s the inserted tween is 0.2 s into its 0.5 s: 0.4.
    EXPECT_NEAR(a->position().x, 0.4f, 1e-4f);
    EXPECT_EQ(b->position().x, 0.0f);
    Frames(8);  // 1.5 s: b started at 1.2 s
    EXPECT_EQ(a->position().x, 1.0f);
    // (1.5 − 1.2) / 0.5 = 0.6.
    EXPECT_NEAR(b->position().x, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace Engine
