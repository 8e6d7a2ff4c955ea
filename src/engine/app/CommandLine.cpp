/*
 * Turns the argument list into a LaunchOptions, or into a failure with a message for the user, and
 * holds the usage text. Parsing is one pass from left to right: a flag sets its field, an option
 * with a value also consumes the next argument, and the first bad one ends the pass. Rules that
 * join several options are checked after the pass, so they do not depend on the order in which the
 * options were given.
 */
#include "engine/app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Engine {
namespace {

// Succeeds only when from_chars reads the text to its last character: "2.5" gives 2.5, while "5s"
// stops at the 's' and fails. Empty text, a leading space and a leading '+' fail too.
Result<double> ParseNumber(const std::string& option, const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars accepts "inf" and "nan". A NaN would slip through the callers' range checks,
    // because its ordered comparisons are all false.
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        return Result<double>::Failure(option + ": expected a number, got '" + text + "'");
    return v;
}

}  // namespace

// The limits and defaults quoted here are plain text: a change to kMaxSeconds or to a default in
// LaunchOptions has to be repeated by hand.
const char* CommandLineUsage() {
    return "usage: halcyra [options]\n"
           "  --headless            run without a window, on a fixed time step\n"
           "  --seconds N           run N seconds of game time (at most 86400), then quit (saves\n"
           "                        first); without it a headless run keeps real-time pace\n"
           "  --pace X              a headless run plays X game seconds per wall second\n"
           "                        (default: real time without --seconds, as fast as it can\n"
           "                        with it)\n"
           "  --seed S              seed of the random source (default 1)\n"
           "  --step S              fixed frame step in seconds, 0.001 to 1 (default 1/60)\n"
           "  --progress-every N    seconds of game time between progress lines (default 1; 10 in\n"
           "                        a headless run without --seconds)\n"
           "  --data-dir DIR        where the save, logs and caches live\n"
           "  --remote-config SRC   remote configuration: an http(s) URL or a JSON file\n"
           "  --script FILE         run a scenario script against the game (implies --headless)\n"
           "  --level FILE          hotel level file (default assets/levels/hotel.json)\n"
           "  --ads FILE            ad network settings (default assets/ads/default.json)\n"
           "  --store FILE          purchase service settings (default assets/store/default.json)\n"
           "  --analytics URL       deliver the analytics queue to this http(s) collector\n"
           "  --print-economy       print the effective economy tables and exit\n"
           "  --screenshot FILE     write a PNG of the frame at --at seconds (needs a display,\n"
           "                        e.g. xvfb-run), then go on; not with --script (scripts\n"
           "                        have their own screenshot command)\n"
           "  --at T                game time of the screenshot (default 3; not later than\n"
           "                        --seconds)\n"
           "  --autopilot [POLICY]  a bot plays the game through the touch input (docs/AUTOPILOT.md)\n"
           "  --autopilot-trace F   write the bot's decisions to F, one a line\n"
           "  --fullscreen          open the window full screen (F11 toggles)\n"
           "  --debug-log           write debug lines to the log file too\n"
           "  --version             print the version\n"
           "  --help                this text\n";
}

// Expects the arguments without the program name, since args[0] is already read as an option. An
// empty list gives the defaults, and a repeated option keeps its last value. --help and --version
// only set flags, so a bad option after them still fails the parse.
Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index, so the value is not read again as an option: for {"--seed",
        // "7"} it takes "7", leaves i at 1, and the loop ends. The next argument is taken whatever
        // it looks like, which lets "--at -5" reach its range check. The reference a still names
        // the option afterwards.
        auto value = [&](std::string& out) -> Status {
            if (i + 1 >= args.size()) return Fail(a + ": missing value");
            out = args[++i];
            return Ok();
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--debug-log") {
            o.debugLog = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--print-economy") {
            o.printEconomy = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (auto s = value(o.screenshot); !s) return Result<LaunchOptions>::Failure(s.error());
            if (o.screenshot.empty()) return Result<LaunchOptions>::Failure("--screenshot: empty path");
        } else if (a == "--at") {
            if (auto s = value(v); !s) return Result<LaunchOptions>::Failure(s.error());
            auto n = ParseNumber(a, v);
            if (!n) return Result<LaunchOptions>::Failure(n.error());
            if (n.value() < 0 || n.value() > kMaxSeconds)
                return Result<LaunchOptions>::Failure("--at: must be between 0 and 86400");
            o.screenshotAt = n.value();
        } else if (a == "--seconds" || a == "--step" || a == "--progress-every" || a == "--pace") {
            if (auto s = value(v); !s) return Result<LaunchOptions>::Failure(s.error());
            auto n = ParseNumber(a, v);
            if (!n) return Result<LaunchOptions>::Failure(n.error());
            // Zero must not reach the frame loop: a step of 0 would never use up its pending time,
            // and a pace of 0 means no pacing there.
            if (n.value() <= 0) return Result<LaunchOptions>::Failure(a + ": must be greater than 0");
            if (a == "--seconds") {
                if (n.value() > kMaxSeconds)
                    return Result<LaunchOptions>::Failure("--seconds: at most 86400");
                o.seconds = n.value();
            }
            if (a == "--step") {
                if (n.value() > kMaxStep) return Result<LaunchOptions>::Failure("--step: at most 1 second");
                if (n.value() < kMinStep)
                    return Result<LaunchOptions>::Failure("--step: at least 0.001 second");
                o.step = n.value();
            }
            if (a == "--pace") {
                if (n.value() > kMaxPace) return Result<LaunchOptions>::Failure("--pace: at most 10000");
                o.pace = n.value();
            }
            if (a == "--progress-every") {
                o.progressEvery = n.value();
                // An explicit 1 equals the default, so only this flag can tell whether the option
                // was given.
                o.progressEveryGiven = true;
            }
        } else if (a == "--seed") {
            if (auto s = value(v); !s) return Result<LaunchOptions>::Failure(s.error());
            std::uint64_t seed = 0;
            // Parsing into an unsigned type refuses "-1", "1.5" stops at the point and fails the
            // ptr test, and a number above 64 bits sets ec.
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || ptr != v.data() + v.size())
                return Result<LaunchOptions>::Failure("--seed: expected a whole number, got '" + v + "'");
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (auto s = value(o.dataDir); !s) return Result<LaunchOptions>::Failure(s.error());
            if (o.dataDir.empty()) return Result<LaunchOptions>::Failure("--data-dir: empty path");
        } else if (a == "--analytics") {
            if (auto s = value(o.analyticsUrl); !s) return Result<LaunchOptions>::Failure(s.error());
            // The address may carry credentials: the message does not repeat it.
            const std::string_view url = o.analyticsUrl;
            auto starts = [&](std::string_view scheme) {
                if (url.size() < scheme.size()) return false;
                for (std::size_t k = 0; k < scheme.size(); ++k)
                    if (std::tolower(static_cast<unsigned char>(url[k])) != scheme[k]) return false;
                return true;
            };
            if (!starts("http://") && !starts("https://"))
                return Result<LaunchOptions>::Failure("--analytics: expected an http:// or https:// address");
        } else if (a == "--script" || a == "--level" || a == "--ads" || a == "--store") {
            // Picks the field once, so that the reading and the empty check serve all four
            // options. --store is the fall-through case: an option added to the condition above
            // needs its own case here.
            std::string& target = a == "--script"  ? o.script
                                  : a == "--level" ? o.levelFile
                                  : a == "--ads"   ? o.adsFile
                                                   : o.storeFile;
            if (auto s = value(target); !s) return Result<LaunchOptions>::Failure(s.error());
            if (target.empty()) return Result<LaunchOptions>::Failure(a + ": empty path");
            if (a == "--script") o.headless = true;
        } else if (a == "--autopilot") {
            // An engaged but empty value means that the bot plays with the default policy. The
            // next argument becomes the policy unless it starts with "--": "--autopilot --seed 2"
            // leaves the policy empty and goes on to parse the seed.
            o.autopilot = std::string();
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.autopilot = args[++i];
        } else if (a == "--autopilot-trace") {
            if (auto s = value(o.autopilotTrace); !s) return Result<LaunchOptions>::Failure(s.error());
            if (o.autopilotTrace.empty())
                return Result<LaunchOptions>::Failure("--autopilot-trace: empty path");
        } else if (a == "--remote-config") {
            // An empty value is accepted here, unlike for the file paths, as it equals the
            // default.
            if (auto s = value(o.remoteConfig); !s) return Result<LaunchOptions>::Failure(s.error());
        } else {
            return Result<LaunchOptions>::Failure("unknown option '" + a + "'");
        }
    }
    // A screenshot that could never be taken is refused before the game starts.
    if (!o.screenshot.empty() && !o.script.empty())
        return Result<LaunchOptions>::Failure(
            "--screenshot: not with --script; use the script's screenshot command");
    // Applies to the default time too: --screenshot with --seconds 2 and no --at fails, because 3
    // is later than 2. Equal times pass, and the tolerance matches the one FrameLoop uses to
    // compare game time.
    if (!o.screenshot.empty() && o.seconds && o.screenshotAt > *o.seconds + 1e-9)
        return Result<LaunchOptions>::Failure(
            "--at: later than --seconds (the screenshot time defaults to 3), so it would never be taken");
    // Tests whether the optional is set, not its text, so a bare --autopilot is enough.
    if (!o.autopilotTrace.empty() && !o.autopilot)
        return Result<LaunchOptions>::Failure("--autopilot-trace: needs --autopilot");
    if (o.autopilot && !o.script.empty())
        return Result<LaunchOptions>::Failure("--autopilot: not with --script");
    return o;
}

}  // namespace Engine
