#pragma once

namespace Engine {

/// The time readings of one running world, kept by its frame loop (World derives from it).
///
/// This is where the one process-wide current world is kept: the most recently made world that
/// still exists. The base facades (Time, routine waits) read it here without knowing the scene,
/// and World::Current() returns the same object, typed. Main thread only.
class FrameTime {
public:
    /// The current world's readings, or null when no world exists.
    static FrameTime* Current();
    /// The same; throws std::logic_error when no world exists.
    static FrameTime& Require();

    FrameTime(const FrameTime&) = delete;
    FrameTime& operator=(const FrameTime&) = delete;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtime() const { return realtime_; }
    int frameCount() const { return frameCount_; }

private:
    // Only a World is ever a FrameTime, which is what lets World::Current() downcast.
    friend class World;
    FrameTime();
    ~FrameTime();
    /// Stops being current (idempotent); the world calls it once its scenes are gone.
    void Leave();

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    int frameCount_ = 0;
    bool listed_ = false;
};

}  // namespace Engine
