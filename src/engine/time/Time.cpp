#include "engine/time/Time.h"

#include "engine/scene/World.h"

namespace Engine {

float Time::deltaTime() {
    return World::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime();
}
float Time::timeScale() {
    return World::Current().timeScale();
}
void Time::setTimeScale(float scale) {
    World::Current().setTimeScale(scale);
}
double Time::time() {
    return World::Current().time();
}
double Time::unscaledTime() {
    return World::Current().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return World::Current().realtime();
}
int Time::frameCount() {
    return World::Current().frameCount();
}

}  // namespace Engine
