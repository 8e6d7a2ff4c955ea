/*
 * Advances a world in fixed steps until the run ends, with progress lines and one screenshot on
 * the way. Run chooses the windowed or the headless branch once; both go through Finished,
 * StepOnce and TakeScreenshotIfDue and differ in pacing and drawing. Signal handlers reach the
 * loop through a process-wide flag that Finished polls. Game times are compared with a tolerance
 * of 1e-9, so a rounding error just below a limit does not cost an extra step.
 */
#include "engine/app/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iomanip>
#include <ostream>
#include <thread>

#include "engine/app/Presentation.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

using SteadyTime = std::chrono::steady_clock;

// Global because a signal handler receives nothing but the signal number.
std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) {
    g_stopRequested = true;
}

// Installs the stop handlers for one run and puts the defaults back after it.
struct StopSignals {
    StopSignals() {
        // Cleared before the handlers are installed: a stop left from an earlier run must not end
        // this one, and clearing later could lose a signal that has just arrived. The destructor
        // leaves the flag alone, so stopRequested() still answers after Run.
        g_stopRequested = false;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

std::chrono::duration<double> Seconds(double s) {
    return std::chrono::duration<double>(s);
}

}  // namespace

// The options are copied, but the world, the presentation and the stream are only referred to and
// must outlive the loop.
FrameLoop::FrameLoop(World& world, Presentation* presentation, const LaunchOptions& options,
                     std::ostream& out)
    : world_(world),
      view_(presentation),
      options_(options),
      out_(out),
      windowed_(presentation && !options.headless),
      screenshotPending_(!options.screenshot.empty()),
      nextProgress_(options.progressEvery) {}

bool FrameLoop::stopRequested() const {
    return g_stopRequested;
}

bool FrameLoop::Finished() const {
    if (world_.quitRequested() || g_stopRequested) return true;
    return options_.seconds && world_.time() + 1e-9 >= *options_.seconds;
}

void FrameLoop::StepOnce() {
    if (beforeStep) beforeStep();
    world_.Step();
    if (world_.time() + 1e-9 >= nextProgress_) {
        if (progressLine) out_ << progressLine() << std::endl;
        // Moves on from the old mark, not from the current time, so the marks stay at multiples of
        // the interval. A step prints at most one line, even when it passes several marks.
        nextProgress_ += options_.progressEvery;
    }
}

void FrameLoop::TakeScreenshotIfDue() {
    if (!screenshotPending_ || world_.time() + 1e-9 < options_.screenshotAt) return;
    // Cleared before the attempt, so a failed save is reported once and not tried again on each
    // frame; the run goes on and returns 2 at its end.
    screenshotPending_ = false;
    // A window has just drawn what it shows; a headless run draws that same frame now.
    if (!windowed_ && view_) view_->Draw(world_);
    const Status saved = view_ ? view_->SaveScreenshot(options_.screenshot) : Fail("no window");
    if (!saved) {
        out_ << "halcyra: screenshot failed: " << saved.error() << '\n';
        status_ = 2;
        return;
    }
    out_ << "-----> screenshot " << options_.screenshot << " at t=" << std::fixed << std::setprecision(2)
         << world_.time() << " s" << std::endl;
}

int FrameLoop::Run() {
    StopSignals signals;
    const auto start = SteadyTime::now();
    if (windowed_) {
        const auto period = Seconds(1.0 / std::max(view_->refreshRate(), 1.0));
        double pending = options_.step;  // the first display frame shows the first step
        auto last = start;
        while (!Finished()) {
            const auto frameStart = SteadyTime::now();
            // After a stall of 2 s only 0.25 s is added, about 15 steps of 1/60 s.
            pending += std::min(std::chrono::duration<double>(frameStart - last).count(), kMaxCatchUp);
            last = frameStart;
            if (!view_->PumpEvents()) break;
            // Finished is asked before each step, so a burst stops at the time limit. Time short
            // of a full step stays in pending for the next display frame.
            while (pending >= options_.step && !Finished()) {
                StepOnce();
                pending -= options_.step;
            }
            // A kept frame skips Show and its buffer swap, so the sleep below is what paces the
            // loop then.
            if (view_->DrawIfChanged(world_)) {
                view_->Show();
                ++stats_.framesDrawn;
            } else {
                ++stats_.framesKept;
            }
            TakeScreenshotIfDue();
            // Vsync already waited for the display; without it (or a driver that ignores
            // it) the sleep keeps the loop from drawing frames nobody sees.
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<SteadyTime::duration>(period));
        }
    } else {
        // 0 means no sleeping. Deadlines count from the start of the run, so one late step does
        // not delay the later ones: at pace 4, a world realtime of 10 s is due 2.5 s after the
        // start.
        const double pace = options_.pace ? *options_.pace : options_.seconds ? 0.0 : 1.0;
        while (!Finished()) {
            StepOnce();
            TakeScreenshotIfDue();
            if (pace > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<SteadyTime::duration>(
                                                          Seconds(world_.realtime() / pace)));
        }
    }
    stats_.wallSeconds = std::chrono::duration<double>(SteadyTime::now() - start).count();
    // Still pending when a quit, a closed window or a signal ended the run first.
    if (screenshotPending_) {
        out_ << "halcyra: screenshot not taken: the run ended at t=" << std::fixed << std::setprecision(2)
             << world_.time() << " s, before --at " << options_.screenshotAt << '\n';
        status_ = 2;
    }
    return status_;
}

}  // namespace Engine
