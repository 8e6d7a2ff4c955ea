#pragma once

#include "engine/input/ScreenRect.h"

namespace Engine {

/// Editing keys an input field understands.
enum class EditKey {
    Backspace,  ///< Remove the code point before the caret.
    Delete,     ///< Remove the code point after the caret.
    Left,       ///< Caret one code point back.
    Right,      ///< Caret one code point forward.
    Home,       ///< Caret to the start.
    End,        ///< Caret to the end.
    Submit,     ///< Finish editing and keep the text (Return).
    Cancel      ///< Finish editing and restore the text from before (Escape).
};

/// The platform's text entry (an on-screen keyboard, an input method). The interface starts
/// it when a field takes the keyboard focus and stops it when the focus ends; the platform
/// feeds typed text and keys back through UIEventSystem::QueueText and QueueKey.
class TextInputBackend {
public:
    virtual ~TextInputBackend() = default;
    /// `area` is the focused field on screen (px), so an input method can place its window.
    virtual void StartTextInput(const ScreenRect& area) = 0;
    virtual void StopTextInput() = 0;
};

}  // namespace Engine
