#pragma once

namespace Engine {

/// Calendar time for the few places that report it (journey durations): milliseconds since
/// 1970-01-01 00:00 UTC, advancing with the current world's real clock. The base is the
/// machine's calendar at first use; a headless run fixes it so its reports repeat exactly.
class UnixClock {
public:
    static double NowMilliseconds();
    /// Calendar milliseconds at real time 0 of the world. [>= 0]
    static void SetBaseMilliseconds(double base);
    /// Back to the machine's calendar (tests).
    static void ResetBase();
};

}  // namespace Engine
