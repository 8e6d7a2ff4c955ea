/*
 * Answers Time's static calls from the frame readings of the current world, looked up afresh at
 * each call. Nothing is cached, so a change of world shows at once; without a world every call
 * throws std::logic_error.
 */
#include "engine/time/Time.h"

#include "engine/time/FrameTime.h"

namespace Engine {

float Time::deltaTime() {
    return FrameTime::Require().deltaTime();
}
float Time::unscaledDeltaTime() {
    return FrameTime::Require().unscaledDeltaTime();
}
float Time::timeScale() {
    return FrameTime::Require().timeScale();
}
void Time::setTimeScale(float scale) {
    FrameTime::Require().setTimeScale(scale);
}
double Time::time() {
    return FrameTime::Require().time();
}
double Time::unscaledTime() {
    return FrameTime::Require().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return FrameTime::Require().realtime();
}
int Time::frameCount() {
    return FrameTime::Require().frameCount();
}

}  // namespace Engine
