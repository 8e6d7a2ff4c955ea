#pragma once

#include <memory>

#include "engine/ui/TextInputBackend.h"

// The SDL event type stays opaque here so that including this header does not pull SDL in.
union SDL_Event;

namespace Engine {

class UIEventSystem;

/// SDL's text entry for the interface: starts and stops SDL text input (the on-screen
/// keyboard on phones) as input fields gain and lose the focus, and turns SDL text and key
/// events into UIEventSystem::QueueText / QueueKey.
///
/// Set it up with `ui.SetTextInputBackend(backend)` and pass every SDL event to HandleEvent.
class SdlTextInput final : public TextInputBackend {
public:
    /// Feeds `ui`; it may end before this object (events then go nowhere). Window height
    /// in px, to flip the field's rectangle into SDL's top-down coordinates. [> 0]
    SdlTextInput(UIEventSystem& ui, int windowHeight);

    void StartTextInput(const ScreenRect& area) override;
    void StopTextInput() override;
    bool active() const { return active_; }

    /// True when the event was typed text, or an editing key while a field has the focus;
    /// other events (and keys while nothing is edited) are left to the caller.
    bool HandleEvent(const SDL_Event& event);

    void SetWindowHeight(int height) { windowHeight_ = height < 1 ? 1 : height; }

private:
    std::weak_ptr<UIEventSystem> ui_;
    int windowHeight_;
    bool active_ = false;
};

}  // namespace Engine
