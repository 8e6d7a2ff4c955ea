/*
 * Takes a run from launch options to an exit status. Display and screenshot checks come first,
 * then GameSession::Open prepares the data folder, the save and the world, and a Presentation is
 * opened on that world when a window or a screenshot is wanted. Begin loads the first scene,
 * FrameLoop runs the world with the autopilot hooked into beforeStep if one was asked for, and
 * Quit saves. A refused start or a failed save gives 2; otherwise the loop's own status is
 * returned.
 */
#include "level/GameBootstrap.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Presentation.h"
#include "engine/core/ReplaceFile.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "level/GameSession.h"
#include "level/HudBuilder.h"
#include "level/autopilot/Autopilot.h"

namespace Halcyra::Level {

Engine::PresentationSettings GamePresentation(bool hidden, bool fullscreen) {
    Engine::PresentationSettings s;
    s.hidden = hidden;
    s.fullscreen = fullscreen;
    // The HUD names the bold face; everything else uses the regular one.
    auto regular = Engine::Font::Default();
    auto bold = Engine::Font::DefaultBold();
    // Both faces are captured by value because this lookup outlives the function.
    s.resources.font = [regular, bold](std::string_view name) {
        return name == HudLook::kFont ? bold : regular;
    };
    s.measurerFont = bold ? bold : regular;
    return s;
}

int RunGame(const Engine::LaunchOptions& requested, std::ostream& out) {
    // A copy, since a missing display or a window that fails to open turns headless on, and later
    // steps go by the result.
    Engine::LaunchOptions options = requested;
    const bool display = Engine::Window::IsDisplayAvailable();
    if (!options.headless && !display) {
        out << "halcyra: no display found; running headless\n";
        options.headless = true;
    }
    // A screenshot that could not be written is refused before the run, not after --at seconds of it.
    if (!options.screenshot.empty())
        if (const Engine::Status target = Engine::ReplaceFile::CheckTarget(options.screenshot); !target) {
            out << "halcyra: --screenshot " << target.error() << '\n';
            return 2;
        }
    // Tests the display rather than options.headless, because even a headless run needs one for
    // the hidden window its screenshot comes from.
    if (!options.screenshot.empty() && !display) {
        out << "halcyra: --screenshot needs a display (for example: xvfb-run -a halcyra --headless ...)\n";
        return 2;
    }
    // From here on, an early return still destroys the session, whose destructor calls Quit and so
    // saves.
    auto session = GameSession::Open(options, out);
    if (!session) {
        out << "halcyra: " << session.error() << '\n';
        return 2;
    }
    GameSession& game = *session.value();
    Engine::World& world = game.world();

    std::unique_ptr<Engine::Presentation> view;
    // With --headless alone no view is opened; with --headless and --screenshot the window is
    // hidden; without --headless it is visible.
    if (!options.headless || !options.screenshot.empty()) {
        auto opened =
            Engine::Presentation::Open(world, GamePresentation(options.headless, options.fullscreen));
        if (!opened) {
            out << "halcyra: cannot open the window: " << opened.error() << '\n';
            // Going on without a view would drop the requested screenshot, so only a run without
            // one falls back to headless, with view left null.
            if (!options.screenshot.empty()) return 2;
            out << "halcyra: running headless\n";
            options.headless = true;
        } else {
            view = std::move(opened.value());
        }
    }
    // An open-ended headless run is someone watching the log: real time, calmer lines.
    if (options.headless && !options.seconds && !options.pace) {
        // An interval given by the user is kept; only the default is replaced by 10.
        if (!options.progressEveryGiven) options.progressEvery = 10.0;
        out << "halcyra: headless without --seconds runs at real-time pace (Ctrl+C saves and quits); "
            << (display ? "leave out --headless" : "run with a display (DISPLAY set)")
            << " for a window, or give --seconds N for a fast run\n";
    }

    out << "halcyra " << Engine::Application::version() << (options.headless ? " headless" : " window")
        << ", step " << options.step << " s, seed " << options.seed << ", data "
        << Engine::Application::persistentDataPath().string() << std::endl;
    // The policy and the trace file are both checked before Begin, so a mistake in either returns
    // 2 with no scene loaded.
    std::optional<Autopilot::AutopilotPolicy> policy;
    if (options.autopilot) {
        auto parsed = Autopilot::AutopilotPolicy::Parse(*options.autopilot);
        if (!parsed) {
            out << "halcyra: " << parsed.error() << '\n';
            return 2;
        }
        policy = parsed.value();
    }
    std::ofstream trace;
    if (!options.autopilotTrace.empty()) {
        trace.open(options.autopilotTrace, std::ios::trunc);
        if (!trace) {
            out << "halcyra: --autopilot-trace: cannot write " << options.autopilotTrace << '\n';
            return 2;
        }
    }
    game.Begin();

    // The loop gets a bare pointer, null in a run without a view; view keeps ownership.
    Engine::FrameLoop loop(world, view.get(), options, out);
    loop.progressLine = [&game] { return game.ProgressLine(); };
    std::unique_ptr<Autopilot::Autopilot> bot;
    if (policy) {
        // The bot borrows the trace stream, which is declared earlier and therefore outlives it.
        bot = std::make_unique<Autopilot::Autopilot>(world, *policy, trace.is_open() ? &trace : nullptr);
        loop.beforeStep = [&bot] { bot->Tick(); };
    }
    int status = loop.Run();
    if (bot) {
        const auto& s = bot->stats();
        out << "-----> autopilot: " << s.decisions << " decisions, " << s.deliveries
            << " suitcases delivered, " << s.zonesBought << " zones bought, " << s.storeysBuilt
            << " storeys built, " << s.pilesCollected << " piles collected, " << s.replans << " re-plans, "
            << s.videosWatched << " videos, " << s.interstitialsSeen << " interstitials, " << s.elevatorRides
            << " elevator rides, " << s.bellboysHired << " bellboys hired, " << s.utilityHelpers
            << " utility helpers, " << s.officeUpgrades << " office upgrades, " << s.productsServed
            << " goods served, " << s.adZonesOpened << " ad zones opened, " << s.noAdsBought
            << " no-ads bought" << std::endl;
    }
    if (loop.stopRequested()) out << "-----> stop requested, saving" << std::endl;
    // Must come before saved() is read, since Quit flushes the store and records the failure. The
    // destructor's second call then does nothing.
    game.Quit();
    out << "-----> quit after " << std::fixed << std::setprecision(2) << world.time() << " s" << std::endl;
    if (view && !options.headless)
        out << "-----> " << loop.stats().framesDrawn << " frames drawn in " << loop.stats().wallSeconds
            << " s, " << loop.stats().framesKept << " display frames kept unchanged" << std::endl;
    if (!game.saved()) {
        // Progress is lost: the exit status and the error stream say so, whatever reads only one of them.
        std::cerr << "halcyra: the save failed: " << game.saved().error() << '\n';
        // Overrides even a loop status of 0.
        status = 2;
    }
    // The view was opened on the session's world, so it closes while that world still exists.
    view.reset();
    return status;
}

}  // namespace Halcyra::Level
