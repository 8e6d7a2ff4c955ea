/*
 * Turns the current world's real clock into calendar milliseconds by adding a base, taken once
 * from the machine or set by hand.
 */
#include "engine/time/UnixClock.h"

#include <chrono>
#include <optional>

#include "engine/time/Time.h"

namespace Engine {
namespace {
std::optional<double> base;

double MachineNow() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double UnixClock::NowMilliseconds() {
    const double real = Time::realtimeSinceStartup() * 1000.0;
    // Subtracting the elapsed reading makes the base the calendar time at real time 0.
    if (!base) base = MachineNow() - real;
    return *base + real;
}

void UnixClock::SetBaseMilliseconds(double value) {
    base = value < 0.0 ? 0.0 : value;
}

void UnixClock::ResetBase() {
    base.reset();
}

}  // namespace Engine
