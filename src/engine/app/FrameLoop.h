#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/app/CommandLine.h"

namespace Engine {

class Presentation;
class World;

/// What one run of the loop did.
struct FrameLoopStats {
    int framesDrawn = 0;     ///< Frames shown in the window.
    int framesKept = 0;      ///< Display frames that kept the last one, nothing on it having changed.
    double wallSeconds = 0;  ///< Real time the loop ran.
};

/// The game's frame loop, one stepping rule for every mode: the world always advances in
/// fixed steps of `options.step`. A window steps as many times as real time asks (an
/// accumulator) and draws once per display frame, paced by vsync or, without it, by
/// sleeping to the display's rate; a display frame that would draw exactly what the window
/// shows keeps it (Presentation::DrawIfChanged), the steps going on. A headless run steps as fast as it can
/// when it has a time limit and at real-time pace when it has none.
///
/// Between steps it ends the run at `options.seconds` of game time, a quit request or a
/// stop signal (SIGINT, SIGTERM); prints `progressLine()` every `options.progressEvery`
/// game seconds; and writes the screenshot of `options.screenshot` at `options.screenshotAt`,
/// exactly the frame the window shows.
class FrameLoop {
public:
    /// `presentation` may be null (headless without a screenshot); a hidden one only
    /// draws the screenshot.
    FrameLoop(World& world, Presentation* presentation, const LaunchOptions& options, std::ostream& out);

    /// One line of the run's state, printed with every progress tick.
    std::function<std::string()> progressLine;
    /// Runs before every step (a bot's input for the frame); may be empty.
    std::function<void()> beforeStep;

    /// Runs until the end; returns 0, or 2 when the screenshot could not be written.
    int Run();
    const FrameLoopStats& stats() const { return stats_; }
    /// True once a stop signal ended the run.
    bool stopRequested() const;

    /// Most display frame time a window lets the game catch up with at once (s); a longer
    /// stall slows the game down instead of stepping it in a burst.
    static constexpr double kMaxCatchUp = 0.25;

private:
    bool Finished() const;
    void StepOnce();
    void TakeScreenshotIfDue();

    World& world_;
    Presentation* view_;
    LaunchOptions options_;
    std::ostream& out_;
    bool windowed_;
    bool screenshotPending_;
    double nextProgress_;
    int status_ = 0;
    FrameLoopStats stats_;
};

}  // namespace Engine
