/*
 * Translates SDL mouse, touch and window events into pointer events queued on Input. Both pointer
 * kinds are converted to window pixels with y growing upward, using the size kept current by
 * resize events. Each finger holds a small integer id in fingers_ from its down to its up, and
 * losing focus drops every such id along with Input's active pointers.
 */
#include "engine/platform/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/input/Input.h"

namespace Engine {
namespace {
int MousePointerId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerId::MouseLeft;
        case SDL_BUTTON_RIGHT:
            return PointerId::MouseRight;
        case SDL_BUTTON_MIDDLE:
            return PointerId::MouseMiddle;
        default:
            return -static_cast<int>(button);  // X1 (4) → −4, X2 (5) → −5
    }
}
}  // namespace

SdlInputBackend::SdlInputBackend(Input& input, int windowWidth, int windowHeight)
    : input_(input), width_(std::max(1, windowWidth)), height_(std::max(1, windowHeight)) {}

void SdlInputBackend::SetWindowSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vector2 SdlInputBackend::MousePosition(int x, int y) const {
    // SDL counts pixel rows from the top; the bottom row becomes y = 0.
    return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

// SDL reports fingers as fractions of the window, 0 to 1 from the top left, hence the scaling by
// size as well as the flip.
Vector2 SdlInputBackend::FingerPosition(float x, float y) const {
    return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

// Hands out the lowest id not in use: with 0 and 2 taken, the next finger gets 1. Ids are
// therefore reused once a finger lifts.
int SdlInputBackend::AcquireTouchId(std::int64_t device, std::int64_t finger) {
    std::set<int> used;
    for (const auto& entry : fingers_) used.insert(entry.second);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[{device, finger}] = id;
    return id;
}

bool SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // SDL can also synthesise mouse events from touches; taking them would report one
            // finger twice.
            if (b.which == SDL_TOUCH_MOUSEID) return false;
            input_.Enqueue(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                           MousePointerId(b.button), MousePosition(b.x, b.y));
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) return false;
            // One Move is queued per held button, since each button is its own pointer. Plain
            // hovering queues nothing but still counts as handled.
            for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button)
                if (m.state & SDL_BUTTON(button))
                    input_.Enqueue(PointerPhase::Move, MousePointerId(button), MousePosition(m.x, m.y));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const auto key =
                std::make_pair(static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId));
            const Vector2 position = FingerPosition(f.x, f.y);
            if (event.type == SDL_FINGERDOWN) {
                // A finger id still mapped means its up was lost; Input closes that touch itself.
                const auto known = fingers_.find(key);
                const int id =
                    known != fingers_.end() ? known->second : AcquireTouchId(key.first, key.second);
                input_.Enqueue(PointerPhase::Down, id, position);
                return true;
            }
            const auto it = fingers_.find(key);
            if (it == fingers_.end()) return true;  // began before we were listening
            input_.Enqueue(event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, it->second,
                           position);
            // Erased only after the Up is queued, because that call reads the id through the
            // iterator.
            if (event.type == SDL_FINGERUP) fingers_.erase(it);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetWindowSize(event.window.data1, event.window.data2);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Ups may not arrive while another window has focus. With the map cleared too,
                // later motion from a finger still down is ignored until its next down.
                input_.ReleaseAll();
                fingers_.clear();
            }
            return false;
        default:
            return false;
    }
}

}  // namespace Engine
