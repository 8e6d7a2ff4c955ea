/*
 * Checks how touches queued through the injector reach listeners: in the order queued, at the next
 * world step, and always as proper down, move, up sequences. A recorder writes each delivered
 * event as a short text with its frame number, so a test can compare the whole order at once. The
 * last test covers lifetime, as each world has its own input state that ends with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Records every delivered event as "D0@frame" style text, for order checks.
struct Recorder {
    std::vector<std::string> lines;
    std::vector<PointerEvent> events;
    // The listeners capture this and are never removed, so a recorder must stay where it was built
    // and outlive the last event delivered.
    explicit Recorder(Input& input) {
        input.pointerDown.Add(this, [this](const PointerEvent& e) { Note("D", e); });
        input.pointerDrag.Add(this, [this](const PointerEvent& e) { Note("M", e); });
        input.pointerUp.Add(this, [this](const PointerEvent& e) { Note("U", e); });
    }
    void Note(const char* kind, const PointerEvent& e) {
        lines.push_back(kind + std::to_string(e.pointerId) + "@" + std::to_string(e.frame));
        events.push_back(e);
    }
};

class InputTest : public ::testing::Test {
protected:
    // Declaration order matters: input comes from the world, and the injector and recorder both
    // need input.
    World world{std::make_unique<FixedStepClock>(0.01)};
    Input& input = Input::For(world);
    InputInjector inject{input};
    Recorder rec{input};
};

TEST_F(InputTest, InjectedTouchesArriveInOrderAtTheNextInputPhase) {
    inject.TouchDown(0, {10, 10});
    inject.TouchDown(1, {50, 50});
    inject.TouchMove(0, {14, 13});
    EXPECT_TRUE(rec.lines.empty()) << "nothing is delivered before the frame";
    world.Step();
    inject.TouchUp(0, {20, 20});
    inject.TouchUp(1, {50, 50});
    world.Step();
    // Frames count from 1, and events queued between two steps share the frame of the step that
    // delivers them.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"D0@1", "D1@1", "M0@1", "U0@2", "U1@2"}));
    EXPECT_EQ(input.frameEvents().size(), 2u) << "only the latest frame's events are listed";
    EXPECT_EQ(input.pointerCount(), 0);

    const PointerEvent& move = rec.events[2];
    // The delta is measured from the pointer's previous event: (14, 13) - (10, 10) here, and (20,
    // 20) - (14, 13) = (6, 7) for the up. The press position stays at (10, 10) throughout.
    EXPECT_EQ(move.delta, (Vector2{4, 3}));
    EXPECT_EQ(move.pressPosition, (Vector2{10, 10}));
    const PointerEvent& up = rec.events[3];
    EXPECT_EQ(up.delta, (Vector2{6, 7}));
    EXPECT_EQ(up.pressPosition, (Vector2{10, 10}));
}

TEST_F(InputTest, PointerSequencesStayWellFormed) {
    inject.TouchMove(3, {1, 1});  // never went down
    inject.TouchUp(3, {1, 1});
    inject.TouchDown(4, {5, 5});
    inject.TouchDown(4, {9, 9});  // its up was lost
    world.Step();
    // Pointer 3 was never down, so its move and up are dropped. The second down of pointer 4 first
    // gets an up for the old press, so listeners never see two downs in a row.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"D4@1", "U4@1", "D4@1"}));
    EXPECT_EQ(rec.events[1].position, (Vector2{5, 5})) << "the lost up closes at the last known position";
    EXPECT_TRUE(input.IsPointerDown(4));
    EXPECT_EQ(input.PointerPosition(4), (Vector2{9, 9}));
    // A pointer that is not down has no position at all, rather than a stale or zero one.
    EXPECT_FALSE(input.PointerPosition(3).has_value());
}

TEST_F(InputTest, ReleaseAllLiftsEveryHeldPointerAtItsLastPosition) {
    inject.TouchDown(0, {1, 2});
    inject.TouchDown(-1, {3, 4});
    inject.TouchMove(0, {5, 6});
    // The release takes its place in the queue among the touches: those queued before it are
    // delivered first and then lifted, and the one queued after it is left alone.
    input.ReleaseAll();
    inject.TouchDown(2, {7, 8});  // after the release point: stays down
    world.Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"D0@1", "D-1@1", "M0@1", "U-1@1", "U0@1", "D2@1"}));
    // Pointer 0 is lifted where it moved to, (5, 6), and not where it was pressed.
    EXPECT_EQ(rec.events[4].position, (Vector2{5, 6}));
    EXPECT_EQ(input.pointerCount(), 1);
}

TEST_F(InputTest, EventsQueuedByAListenerWaitForTheNextFrame) {
    // The up is queued while the down is being delivered. It must wait for frame 2, so that
    // listeners which answer events with new ones cannot keep a frame from ending.
    input.pointerDown.Add(&world, [&](const PointerEvent& e) {
        if (e.pointerId == 0) inject.TouchUp(0, e.position);
    });
    inject.TouchDown(0, {0, 0});
    world.Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"D0@1"}));
    world.Step();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"D0@1", "U0@2"}));
}

TEST(InputLifetime, EachWorldGetsItsOwnInputAndAFreshOneAfterTheWorldEnds) {
    // Later rounds would show a pointer still held if any state outlived its world.
    for (int round = 0; round < 3; ++round) {
        World world{std::make_unique<FixedStepClock>()};
        Input& input = Input::For(world);
        EXPECT_EQ(&Input::Current(), &input);
        EXPECT_EQ(input.pointerCount(), 0) << "round " << round << " sees no touch of an earlier world";
        int downs = 0;
        input.pointerDown.Add(&downs, [&](const PointerEvent&) { ++downs; });
        // An injector made without an input uses the current world's.
        InputInjector().TouchDown(0, {1, 1});  // left held when the world ends
        world.Step();
        EXPECT_EQ(downs, 1);
        {
            World inner{std::make_unique<FixedStepClock>()};
            EXPECT_NE(&Input::For(inner), &input);
        }
        // Once the inner world has ended, the outer one's input is the current one again.
        EXPECT_EQ(&Input::Current(), &input);
    }
}

}  // namespace
}  // namespace Engine
