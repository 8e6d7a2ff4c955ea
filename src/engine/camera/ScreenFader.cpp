/*
 * Drives a fade as one routine that raises coverage_ to 1, runs the cover callback, then lowers it
 * to 0, advancing once per frame.
 */
#include "engine/camera/ScreenFader.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Engine {

void ScreenFader::Fade(std::function<void()> atFullCover, std::function<void()> done) {
    StopRoutine(routine_);
    routine_ = StartRoutine(Run(std::move(atFullCover), std::move(done)));
}

Routine ScreenFader::Run(std::function<void()> atFullCover, std::function<void()> done) {
    fading_ = true;
    while (coverage_ < 1.0f) {
        // Checked on every pass, so a fadeTime set to 0 mid-fade finishes at once and the division
        // below never sees zero.
        if (fadeTime <= 0) {
            coverage_ = 1.0f;
            break;
        }
        co_await NextFrame{};
        coverage_ = std::min(1.0f, coverage_ + Time::deltaTime() / fadeTime);
    }
    if (atFullCover) atFullCover();
    while (coverage_ > 0.0f) {
        if (fadeTime <= 0) {
            coverage_ = 0.0f;
            break;
        }
        co_await NextFrame{};
        coverage_ = std::max(0.0f, coverage_ - Time::deltaTime() / fadeTime);
    }
    fading_ = false;
    if (done) done();
}

}  // namespace Engine
