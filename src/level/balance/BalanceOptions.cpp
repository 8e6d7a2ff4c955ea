/*
 * Turns the arguments after `balance` into one options value, or into the first failure met. The
 * arguments are walked once from left to right; an option with a value moves the index past it,
 * and what is neither an option nor a value is kept as a variant. Numbers are checked on the spot,
 * while variant and policy texts are stored as given. Options that describe a run are noted on the
 * way, because the clash with joining folders can be judged only after the loop.
 */
#include "level/balance/BalanceOptions.h"

#include <charconv>
#include <cmath>

#include "level/balance/BalancePlan.h"

namespace Halcyra::Level::Balance {
namespace {

// Succeeds only when the number takes up the whole text, so "8x", " 8" and "+8" are refused. A
// minus sign is not accepted for an unsigned type, which is what keeps a negative first seed out.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* BalanceOptions::Usage() {
    return "usage: halcyra balance [options] [VARIANT...]\n"
           "       halcyra balance --merge DIR... [--out DIR]\n"
           "Plays the game with the autopilot, seeds x variants x minutes, in parallel processes, and\n"
           "writes runs.csv, series/VARIANT-SEED.csv and index.html into the output folder.\n"
           "  VARIANT            builtin (the built-in economy), FILE or NAME=FILE (a remote\n"
           "                     configuration, named after the file or NAME); default: builtin\n"
           "  --seeds N          seeds per variant (default 8)\n"
           "  --first-seed S     the first seed (default 1)\n"
           "  --minutes T        simulated minutes per run, may be fractional (default 60)\n"
           "  --jobs J           worker processes at once (default: the cores but one)\n"
           "  --policy POLICY    the bot's policy (see --autopilot; default: its default)\n"
           "  --out DIR          output folder (default build/balance)\n"
           "  --shard I/N        run only slice I (0 to N-1) of the run list, for a job array\n"
           "  --merge DIR...     join the shard folders of one sweep into --out\n"
           "  --help             this text\n";
}

Engine::Result<BalanceOptions> BalanceOptions::Parse(const std::vector<std::string>& args) {
    using R = Engine::Result<BalanceOptions>;
    BalanceOptions o;
    bool runOption = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances the loop index, so the loop
        // does not see it again. Callers test it first, and its false result stops the rest of
        // their condition.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seeds") {
            if (!value(v) || !ReadNumber(v, o.seeds) || o.seeds < 1 || o.seeds > BalancePlan::kMaxSeeds)
                return R::Failure("--seeds: expected a whole number from 1 to " +
                                  std::to_string(BalancePlan::kMaxSeeds));
            runOption = true;
        } else if (a == "--first-seed") {
            // With the seed held to 2^62, adding a seed offset below kMaxSeeds cannot overflow 64
            // bits.
            if (!value(v) || !ReadNumber(v, o.firstSeed) || o.firstSeed > (std::uint64_t{1} << 62))
                return R::Failure("--first-seed: expected a whole number, 0 or more");
            runOption = true;
        } else if (a == "--minutes") {
            // The number reader accepts "inf" and "nan". The finite test is needed for NaN, which
            // would pass both range comparisons.
            if (!value(v) || !ReadNumber(v, o.minutes) || !std::isfinite(o.minutes) || o.minutes <= 0 ||
                o.minutes > BalancePlan::kMaxMinutes)
                return R::Failure("--minutes: expected a number above 0 and at most 1440");
            runOption = true;
        } else if (a == "--jobs") {
            // Read into a plain int, so that the optional stays empty unless the option was given.
            int jobs = 0;
            if (!value(v) || !ReadNumber(v, jobs) || jobs < 1 || jobs > 1024)
                return R::Failure("--jobs: expected a whole number from 1 to 1024");
            o.jobs = jobs;
            runOption = true;
        } else if (a == "--policy") {
            if (!value(o.policy)) return R::Failure("--policy: needs a value");
            runOption = true;
        } else if (a == "--out") {
            if (!value(v) || v.empty()) return R::Failure("--out: needs a folder");
            o.out = v;
        } else if (a == "--shard") {
            // The slash is looked up before the value is taken, while the index still points at
            // the option. For "3/16" it is at 1, giving index 3 and count 16; 16/16 is refused,
            // since the index must be below the count.
            const auto slash = i + 1 < args.size() ? args[i + 1].find('/') : std::string::npos;
            if (!value(v) || slash == std::string::npos || !ReadNumber(v.substr(0, slash), o.shardIndex) ||
                !ReadNumber(v.substr(slash + 1), o.shardCount) || o.shardCount < 1 ||
                o.shardCount > BalancePlan::kMaxShards || o.shardIndex < 0 || o.shardIndex >= o.shardCount)
                return R::Failure("--shard: expected I/N with 0 <= I < N, e.g. 0/16");
            // `--out` sets no such mark, because it applies to runs and to merging alike.
            runOption = true;
        } else if (a == "--merge") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.merge.emplace_back(args[++i]);
            if (o.merge.empty()) return R::Failure("--merge: needs one or more folders");
        } else if (a.rfind("-", 0) == 0) {
            // This test follows the known options, so a variant argument cannot begin with a dash.
            return R::Failure("unknown option " + a);
        } else {
            o.variants.push_back(a);
            runOption = true;
        }
    }
    if (!o.merge.empty() && runOption)
        return R::Failure(
            "--merge: joins finished folders; variants, --seeds, --minutes, --jobs, --policy and "
            "--shard belong to the runs that made them");
    return o;
}

}  // namespace Halcyra::Level::Balance
