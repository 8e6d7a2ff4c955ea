/*
 * Feeds hand-made SDL events to the input backend and checks the pointer events that come out.
 * HandleEvent translates an event and returns whether it was consumed; the tests then run
 * world.Step() before reading what the fixture's callbacks collected. They cover the flip from
 * SDL's downward y to upward y, the ids given to fingers, the events that must be dropped, and the
 * release of held pointers when the window loses focus.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Synthetic SDL events: no window or SDL_Init is needed to translate them.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL sets this to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default 0
    // stands for a real mouse.
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(Uint32 state, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    // A mask of the buttons held during the move, not a single button number.
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // One touch device for all fingers, so they differ by fingerId alone.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    // SDL gives touch positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // For a size change these carry the new width and height; other events leave them at 0.
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

class SdlInputBackendTest : public ::testing::Test {
protected:
    SdlInputBackendTest() {
        // Down, drag and up all go into one list, so tests can check their order across kinds.
        auto note = [this](const PointerEvent& e) { seen.push_back(e); };
        input.pointerDown.Add(this, note, 1);
        input.pointerDrag.Add(this, note, 2);
        input.pointerUp.Add(this, note, 3);
    }
    // Members are built in this order: input belongs to world, and backend needs input, so keep
    // them in sequence.
    World world{std::make_unique<FixedStepClock>()};
    Input& input = Input::For(world);
    SdlInputBackend backend{input, 800, 600};
    std::vector<PointerEvent> seen;
};

TEST_F(SdlInputBackendTest, MouseButtonsBecomePointersWithYUp) {
    EXPECT_TRUE(backend.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0)));
    EXPECT_TRUE(backend.HandleEvent(MouseMotion(0, 30, 30)));  // no button held: no hover events
    // Both buttons are in the mask, but only the left one was pressed before, so one Move comes
    // out. Mouse y is flipped as 600 - 1 - y: row 599 becomes 0.
    EXPECT_TRUE(backend.HandleEvent(MouseMotion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 20, 599)));
    EXPECT_TRUE(backend.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 599)));
    world.Step();
    ASSERT_EQ(seen.size(), 3u) << "the right button never went down, so its move is dropped";
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[0].pointerId, PointerId::MouseLeft);
    EXPECT_EQ(seen[0].position, (Vector2{10, 599})) << "top row of the window";
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[1].position, (Vector2{20, 0})) << "bottom row";
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
}

// SDL can report one touch both as a finger and as a mouse. Taking both would give two pointers
// for one touch, so only the finger counts.
TEST_F(SdlInputBackendTest, MouseEventsSynthesisedFromTouchAreIgnored) {
    EXPECT_FALSE(
        backend.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(backend.HandleEvent(MouseMotion(SDL_BUTTON_LMASK, 2, 2, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(
        backend.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 2, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(backend.HandleEvent(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f)));
    world.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pointerId, 0);
}

TEST_F(SdlInputBackendTest, FingersScaleToTheWindowAndReuseTheLowestFreeId) {
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.0f, 1.0f));
    backend.HandleEvent(Finger(SDL_FINGERMOTION, 1002, 0.25f, 0.5f));
    backend.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    // Finger 1001 held id 0 and 1002 still holds 1, so the new finger gets 0.
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 1.0f, 0.0f));
    backend.HandleEvent(Finger(SDL_FINGERMOTION, 5555, 0.1f, 0.1f));  // unknown finger
    world.Step();
    ASSERT_EQ(seen.size(), 5u);
    // x is 0.5 * 800 and y is (1 - 0.25) * 600. Unlike mouse rows, no 1 is subtracted, so a finger
    // at the top right gives the full (800, 600).
    EXPECT_EQ(seen[0].position, (Vector2{400, 450}));
    EXPECT_EQ(seen[1].pointerId, 1);
    EXPECT_EQ(seen[1].position, (Vector2{0, 0}));
    EXPECT_EQ(seen[2].position, (Vector2{200, 300}));
    EXPECT_EQ(seen[3].phase, PointerPhase::Up);
    EXPECT_EQ(seen[3].pointerId, 0);
    EXPECT_EQ(seen[4].pointerId, 0) << "the freed id is taken again";
    EXPECT_EQ(seen[4].position, (Vector2{800, 600}));
}

TEST_F(SdlInputBackendTest, WindowEventsResizeAndReleaseButAreNotConsumed) {
    // The new size must be used from here on: the mouse at row 0 below lands at 200 - 1 = 199.
    EXPECT_FALSE(backend.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 200)));
    EXPECT_EQ(backend.windowWidth(), 400);
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 1, 1.0f, 1.0f));
    backend.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    EXPECT_FALSE(backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    world.Step();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].position, (Vector2{400, 0}));
    EXPECT_EQ(seen[1].position, (Vector2{0, 199}));
    EXPECT_EQ(seen[1].pointerId, PointerId::MouseRight);
    // Losing focus ends both the finger and the button, as their own release events may not
    // arrive.
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    EXPECT_EQ(seen[3].phase, PointerPhase::Up);
    EXPECT_EQ(input.pointerCount(), 0);
    seen.clear();
    // The finger is no longer known, so its late release must not yield a second Up.
    backend.HandleEvent(Finger(SDL_FINGERUP, 1, 1.0f, 1.0f));  // arrives after the release
    world.Step();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace Engine
