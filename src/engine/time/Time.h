#pragma once

namespace Engine {

/// Frame timing of the current world. Game time is scaled by `timeScale`; real time is
/// not. All values are seconds.
class Time {
public:
    static float deltaTime();          ///< Scaled duration of this frame, capped at maximumDeltaTime.
    static float unscaledDeltaTime();  ///< Real duration of this frame.
    static float timeScale();          ///< [>= 0]; 0 stops game time.
    static void setTimeScale(float scale);
    static double time();                                   ///< Game clock: sum of scaled frame times.
    static double unscaledTime();                           ///< Sum of real frame times.
    static double realtimeSinceStartup();                   ///< Reading of the world's real clock.
    static int frameCount();                                ///< Frames begun so far; 0 before the first.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;  ///< A stall never moves game time further.
};

}  // namespace Engine
