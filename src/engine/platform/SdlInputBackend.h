#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "engine/math/Vector2.h"

// The SDL event type stays opaque here so that including this header does not pull SDL in.
union SDL_Event;

namespace Engine {

class Input;

/// Translates SDL mouse, finger and window events into pointer events of an Input.
///
/// Mouse buttons become pointers PointerId::MouseLeft/Right/Middle (−4, −5 for the extra
/// buttons); mouse motion moves every pressed button's pointer and is ignored otherwise
/// (there is no hover). Fingers get the lowest free touch id 0, 1, … Mouse events that SDL
/// synthesises from touches (`which == SDL_TOUCH_MOUSEID`) are ignored, so a touch is never
/// seen twice. Finger coordinates are normalised by SDL and scaled here to the window size;
/// y is flipped to point up. Losing the window focus releases every pointer.
class SdlInputBackend {
public:
    /// Feeds `input`, which must outlive the backend. Window size in px. [> 0]
    SdlInputBackend(Input& input, int windowWidth, int windowHeight);

    /// Returns true when the event was a pointer event and has been queued; window events
    /// are read (size, focus) but reported as not consumed so the caller sees them too.
    bool HandleEvent(const SDL_Event& event);

    void SetWindowSize(int width, int height);
    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }

private:
    Vector2 MousePosition(int x, int y) const;
    Vector2 FingerPosition(float x, float y) const;
    int AcquireTouchId(std::int64_t device, std::int64_t finger);

    Input& input_;
    int width_;
    int height_;
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;  ///< (device, finger) → touch id
};

}  // namespace Engine
