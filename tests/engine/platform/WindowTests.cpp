/*
 * Pushes synthetic events into SDL's queue and checks what Window tells its listeners when
 * PumpEvents drains it. The fixture opens one hidden window for each test, or skips the test where
 * no display or OpenGL context can be had. Callbacks run inside PumpEvents, so a test registers
 * them first, then pushes, then pumps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Window.h"

namespace Engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Window::IsDisplayAvailable())
            GTEST_SKIP() << "no display: DISPLAY is unset or SDL video cannot start";
        WindowSettings s;
        s.width = 64;
        s.height = 128;
        s.hidden = true;
        auto w = Window::Create(s);
        if (!w) GTEST_SKIP() << "no OpenGL 3.3 window: " << w.error();
        window = std::move(w.value());
        window->PumpEvents();  // drop whatever the window system sent on creation
    }

    void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        e.window.event = kind;
        // SDL copies the event into its queue, so the local may go out of scope before the pump.
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, PumpTurnsWindowEventsIntoNotificationsAndForwardsEverything) {
    std::vector<bool> focus;
    int closes = 0;
    std::vector<Uint32> seen;
    window->focusChanged.Add(this, [&](bool f) { focus.push_back(f); });
    window->closeRequestedEvent.Add(this, [&] { ++closes; });
    window->AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already unfocused: no second notice
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    SDL_PushEvent(&touch);
    EXPECT_TRUE(window->PumpEvents());
    // Three window events give two notices: lost gives false, minimized gives none, gained gives
    // true.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(window->hasFocus());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<Uint32>(SDL_FINGERDOWN)), 1);
    // Three window events and one touch make four; the window system may add its own, hence no
    // exact count.
    EXPECT_GE(seen.size(), 4u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->closeRequested());
    EXPECT_EQ(closes, 1);
}

TEST_F(WindowTest, ListenersMayRemoveThemselvesWhileAnEventIsDispatched) {
    int first = 0, second = 0;
    int firstId = 0;
    // The id is captured by reference because it is assigned only after the lambda has been built.
    firstId = window->AddEventListener([&](const SDL_Event&) {
        ++first;
        window->RemoveEventListener(firstId);
    });
    window->AddEventListener([&](const SDL_Event&) { ++second; });
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);
    window->PumpEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(WindowTest, OpensWithTheRequestedDrawableSize) {
    EXPECT_EQ(window->width(), 64);
    EXPECT_EQ(window->height(), 128);
    // On a high-density display the drawable can have more pixels than the window has units.
    EXPECT_GE(window->drawableWidth(), 64);
    EXPECT_NE(Window::GetProcAddress("glGetString"), nullptr);
}

}  // namespace
}  // namespace Engine
