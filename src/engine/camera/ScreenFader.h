#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A full-screen colour over everything, for cuts behind a fade: fade out, act at full
/// cover, fade in. The renderer draws `color` with alpha `coverage()`.
class ScreenFader : public Component {
public:
    Color color = Color::Black();
    float fadeTime = 2.0f;  ///< Seconds for each half of a fade. [>= 0]

    /// Fades to full cover, calls `atFullCover`, fades back; `done` after the fade-in.
    /// A fade already running is replaced (its cover carries over).
    void Fade(std::function<void()> atFullCover, std::function<void()> done = {});
    float coverage() const { return coverage_; }  ///< 0 clear … 1 fully covered.
    bool isFading() const { return fading_; }

private:
    Routine Run(std::function<void()> atFullCover, std::function<void()> done);
    float coverage_ = 0.0f;
    bool fading_ = false;
    RoutineHandle routine_;
};

}  // namespace Engine
