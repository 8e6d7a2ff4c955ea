/*
 * Plays one simulated game from start to end and leaves its results in two files, the series and
 * the row. The settings travel as command-line text, so an option added to the writer of that text
 * has to be added to its reader too. The run itself is a lockstep loop: the bot acts, the game
 * advances one step, then the observer looks at the outcome and collects it in the record that is
 * written at the end.
 */
#include "level/balance/BalanceWorker.h"

#include <charconv>
#include <iostream>
#include <ostream>

#include "engine/app/CommandLine.h"
#include "level/GameSession.h"
#include "level/autopilot/Autopilot.h"
#include "level/autopilot/AutopilotPolicy.h"
#include "level/balance/BalanceFiles.h"
#include "level/balance/MilestoneObserver.h"

namespace Halcyra::Level::Balance {
namespace {

std::string ShortestText(double value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that from_chars reads back as the very
    // same double: 0.1 becomes "0.1". The worker so simulates exactly the length it was given.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

std::vector<std::string> BalanceWorker::Arguments(const Settings& s) {
    return {"--worker",
            "--seed",
            std::to_string(s.seed),
            "--variant",
            s.variant,
            "--variant-file",
            s.variantFile.string(),
            "--minutes",
            ShortestText(s.minutes),
            "--policy",
            s.policy,
            "--data-dir",
            s.dataFolder.string(),
            "--series",
            s.seriesFile.string(),
            "--row",
            s.rowFile.string()};
}

Engine::Result<BalanceWorker::Settings> BalanceWorker::Parse(const std::vector<std::string>& args) {
    using R = Engine::Result<Settings>;
    Settings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--worker") continue;
        // Every option but --worker takes a value, which may be empty: an empty variant file
        // arrives as an empty argument.
        if (i + 1 >= args.size()) return R::Failure("worker: " + a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--seed") {
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), s.seed);
            // The parse has to end at the end of the text, so "12x" is refused rather than read as
            // 12.
            if (error != std::errc() || end != v.data() + v.size()) return R::Failure("worker: bad --seed");
        } else if (a == "--variant") {
            s.variant = v;
        } else if (a == "--variant-file") {
            s.variantFile = v;
        } else if (a == "--minutes") {
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), s.minutes);
            // Written as a negated comparison so that "nan", which from_chars accepts, is refused
            // along with zero and negative lengths.
            if (error != std::errc() || end != v.data() + v.size() || !(s.minutes > 0) ||
                s.minutes * 60 > Engine::kMaxSeconds)
                return R::Failure("worker: bad --minutes");
        } else if (a == "--policy") {
            s.policy = v;
        } else if (a == "--data-dir") {
            s.dataFolder = v;
        } else if (a == "--series") {
            s.seriesFile = v;
        } else if (a == "--row") {
            s.rowFile = v;
        } else {
            return R::Failure("worker: unknown option " + a);
        }
    }
    // Seed and minutes fall back on their defaults, and the policy text is judged later, when the
    // run starts.
    if (s.variant.empty() || s.dataFolder.empty() || s.seriesFile.empty() || s.rowFile.empty())
        return R::Failure("worker: --variant, --data-dir, --series and --row are needed");
    return s;
}

int BalanceWorker::Run(const Settings& settings, std::ostream& out, std::ostream& err) {
    auto policy = Autopilot::AutopilotPolicy::Parse(settings.policy);
    if (!policy) {
        err << "halcyra balance: " << policy.error() << '\n';
        return 2;
    }
    Engine::LaunchOptions options;
    options.headless = true;
    options.seconds = settings.minutes * 60.0;
    options.seed = settings.seed;
    options.dataDir = settings.dataFolder.string();
    options.remoteConfig = settings.variantFile.string();
    options.autopilot = settings.policy;
    auto session = GameSession::Open(options, out);
    if (!session) {
        err << "halcyra balance: " << session.error() << '\n';
        return 2;
    }
    GameSession& game = *session.value();
    Engine::World& world = game.world();
    game.Begin();
    Autopilot::Autopilot bot(world, policy.value(), nullptr);
    MilestoneObserver observer(world);
    // The tolerance keeps a clock that is a rounding error short of the end from causing one more
    // step.
    while (world.time() + 1e-9 < *options.seconds) {
        bot.Tick();
        game.Step();
        if (observer.AfterStep())
            out << kProgressMarker << ' ' << observer.record().series.back().time << std::endl;
    }
    // The final figures come from live game state, so they are taken before the session quits.
    observer.Finish();
    game.Quit();
    RunRecord& record = observer.record();
    record.seed = settings.seed;
    record.variant = settings.variant;
    if (auto written = BalanceFiles::Write(settings.seriesFile, record.SeriesCsv()); !written) {
        err << "halcyra balance: " << written.error() << '\n';
        return 2;
    }
    // The row goes last: when writing the series fails, no row is written for the run.
    if (auto written = BalanceFiles::Write(settings.rowFile, record.CsvRow() + "\n"); !written) {
        err << "halcyra balance: " << written.error() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace Halcyra::Level::Balance
