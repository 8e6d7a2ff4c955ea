#pragma once

#include <chrono>

namespace Engine {

/// Source of real time for the frame loop. A headless run injects a fixed-step clock so
/// that every reading, and so the whole run, is exact and reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock was made. Monotonic.
    virtual double Now() = 0;
    /// Called once per frame before Now() is read; a fixed-step clock advances here.
    virtual void BeginFrame() {}
};

/// Advances by exactly `step` seconds per frame.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void BeginFrame() override { now_ += step_; }
    double step() const { return step_; }
    void setStep(double step) { step_ = step; }

private:
    double step_;
    double now_ = 0.0;
};

/// The machine's monotonic clock, for the windowed game.
class SteadyClock final : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace Engine
