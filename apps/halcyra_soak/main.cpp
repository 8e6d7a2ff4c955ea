/*
 * Turns the command line into a SoakSettings, runs a SoakRunner with it and makes the exit status
 * from the faults it reports. main takes the arguments in pairs of option and value. Numeric
 * values go through Number, directly or by way of Seeds and Range, and main then adds the limits
 * that belong to the option. The first bad argument prints the usage and ends with status 2 before
 * the runner is built.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "level/soak/SoakRunner.h"

namespace {

// The defaults here are only text. main sets the game and the work folder, and the other values
// come from SoakSettings, so a default changed there has to be changed here as well.
constexpr const char* kUsage =
    "usage: halcyra_soak [options]\n"
    "  --game FILE          the game (default: halcyra beside this program)\n"
    "  --work DIR           data folders and results, emptied first (default: soak-work)\n"
    "  --seeds A,B,...      folders played at full speed, one per seed (default 1,2,3)\n"
    "  --paced-seeds A,...  folders played at --pace, all at once beside --jobs\n"
    "                       (default 101-108; 'none' for none)\n"
    "  --kills N            stop after N kills in all (default 10000)\n"
    "  --hours H            or after H simulated hours in all (default: no limit)\n"
    "  --minutes M          or after M wall minutes (default: no limit)\n"
    "  --jobs N             full-speed games at once (default 3; with the paced\n"
    "                       folders about four cores)\n"
    "  --kill-ms MIN-MAX    wall time from a start to its kill (default 30-1000)\n"
    "  --pace X             game s per wall s of the paced folders (default 10)\n"
    "  --paced-kill-ms MIN-MAX  their kill moments (default 2000-15000)\n"
    "  --fresh-every N      a paced folder starts a new hotel before every Nth run (default 12; 0 never)\n"
    "  --long-every N       every Nth run of a folder lasts --long-ms, its RSS judged (default 100; 0 "
    "never)\n"
    "  --long-ms MS         (default 20000)\n"
    "  --quit-every N       every Nth run quits on its own (default 10; 0 never)\n"
    "  --second-every N     every Nth run meets a second copy on its folder (default 7; 0 never)\n"
    "  --seed S             seed of the kill moments (default 1)\n"
    "  --policy P           the bot's policy (default videos=never)\n";

// Succeeds only if the whole text is one number: from_chars stops at the first character it can't
// use, so "12x" parses 12 but ends before the x and is refused. Empty text, a leading space or a
// plus sign fail too, as does a value too large for T.
template <class T>
bool Number(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "A,B,C", or "none".
bool Seeds(const std::string& text, std::vector<std::uint64_t>& seeds) {
    // Clearing first makes a given list replace the default seeds or an earlier use of the option.
    seeds.clear();
    if (text == "none") return true;
    // The <= lets an empty last item be seen: "1,2," has length 4, the third round starts at 4,
    // and the empty text fails in Number. With < the trailing comma would pass.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::uint64_t seed = 0;
        if (!Number(text.substr(from, comma - from), seed)) return false;
        seeds.push_back(seed);
        from = comma + 1;
    }
    return true;
}

// "MIN-MAX" with 0 <= MIN <= MAX.
bool Range(const std::string& text, int& low, int& high) {
    // Splits at the first dash, so "30-1000" gives 30 and 1000, while "-5-10" leaves an empty MIN
    // and is refused.
    const std::size_t dash = text.find('-');
    return dash != std::string::npos && Number(text.substr(0, dash), low) &&
           Number(text.substr(dash + 1), high) && low >= 0 && high >= low;
}

}  // namespace

int main(int argc, char** argv) {
    Halcyra::Level::Soak::SoakSettings s;
    // Resolved from the running program's own path, so the default game is found from any current
    // directory; the work folder below is relative to that directory.
    s.game = std::filesystem::canonical("/proc/self/exe").parent_path() / "halcyra";
    s.workFolder = "soak-work";
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto fail = [](const std::string& what) {
        std::cerr << "halcyra_soak: " << what << "\n" << kUsage;
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // An unknown option in last place also ends up here, hence the two causes in the message.
        if (i + 1 >= args.size()) return fail(a + ": missing value or unknown option");
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--game") {
            s.game = v;
        } else if (a == "--work") {
            s.workFolder = v;
        } else if (a == "--seeds") {
            // "none" parses as an empty list, which is accepted for the paced seeds but not here.
            ok = Seeds(v, s.seeds) && !s.seeds.empty();
        } else if (a == "--paced-seeds") {
            ok = Seeds(v, s.pacedSeeds);
        } else if (a == "--kills") {
            ok = Number(v, s.kills) && s.kills >= 0;
        } else if (a == "--hours") {
            ok = Number(v, s.hours) && s.hours >= 0;
        } else if (a == "--minutes") {
            ok = Number(v, s.wallMinutes) && s.wallMinutes >= 0;
        } else if (a == "--jobs") {
            ok = Number(v, s.jobs) && s.jobs >= 1;
        } else if (a == "--kill-ms") {
            ok = Range(v, s.minKillMs, s.maxKillMs);
        } else if (a == "--paced-kill-ms") {
            ok = Range(v, s.minPacedKillMs, s.maxPacedKillMs);
        } else if (a == "--fresh-every") {
            ok = Number(v, s.pacedFreshEvery) && s.pacedFreshEvery >= 0;
        } else if (a == "--pace") {
            ok = Number(v, s.pace) && s.pace > 0 && s.pace <= 10000;
        } else if (a == "--long-every") {
            ok = Number(v, s.longEvery) && s.longEvery >= 0;
        } else if (a == "--long-ms") {
            ok = Number(v, s.longRunMs) && s.longRunMs > 0;
        } else if (a == "--quit-every") {
            ok = Number(v, s.quitEvery) && s.quitEvery >= 0;
        } else if (a == "--second-every") {
            ok = Number(v, s.secondEvery) && s.secondEvery >= 0;
        } else if (a == "--seed") {
            ok = Number(v, s.seed);
        } else if (a == "--policy") {
            s.policy = v;
        } else {
            return fail("unknown option " + a);
        }
        // The parsers may already have written to s, which doesn't matter because a bad value ends
        // the program here.
        if (!ok) return fail(a + ": bad value '" + v + "'");
    }
    // Checked after the loop, so that it tests the path from --game when one was given.
    if (!std::filesystem::is_regular_file(s.game)) return fail("no game at " + s.game.string());
    const auto figures = Halcyra::Level::Soak::SoakRunner(s, std::cout).Run();
    return figures.faults == 0 ? 0 : 1;
}
