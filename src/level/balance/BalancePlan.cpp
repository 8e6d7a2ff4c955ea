/*
 * Defines what a sweep consists of and how it is written down, so that separate processes agree on
 * it. A command line argument becomes a checked variant with a fingerprint; variants and seeds
 * multiply into one ordered run list, of which a shard takes a slice. The manifest text carries
 * the plan between processes and is parsed back strictly. Nothing here runs the game. The run
 * order and the manifest wording are shared rules: shards computed with different ones would not
 * fit together.
 */
#include "level/balance/BalancePlan.h"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/sdk/RemoteConfigDocument.h"
#include "level/balance/BalanceFiles.h"

namespace Halcyra::Level::Balance {
namespace {

// The parser compares the first line with this text exactly, so changing it makes existing plans
// unreadable.
constexpr const char* kManifestHeader = "halcyra-balance-plan 1";

// These characters hold no space or slash, so a name stays one field of a manifest line and one
// part of a file name.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

Engine::Result<BalanceVariant> BalanceVariant::FromArgument(const std::string& argument) {
    using R = Engine::Result<BalanceVariant>;
    BalanceVariant v;
    if (argument == kBuiltinName) {
        v.name = kBuiltinName;
        // A placeholder, because the parser expects two fields on a variant line.
        v.fingerprint = "-";
        return v;
    }
    // The first '=' splits: "hard=cfg/a=b.json" gives the name "hard" and the file "cfg/a=b.json".
    // Without one, the stem drops just the last extension, so "cfg/v1.2.json" is named "v1.2".
    const auto equals = argument.find('=');
    std::string fileText = equals == std::string::npos ? argument : argument.substr(equals + 1);
    if (fileText.empty()) return R::Failure("variant " + argument + ": no file");
    v.file = fileText;
    v.name = equals == std::string::npos ? v.file.stem().string() : argument.substr(0, equals);
    if (v.name.empty() || v.name.front() == '.' || v.name.size() > 64)
        return R::Failure("variant " + argument + ": the name \"" + v.name +
                          "\" must be 1 to 64 characters and not start with '.'");
    for (const char c : v.name)
        if (!IsNameCharacter(c))
            return R::Failure("variant " + argument + ": the name \"" + v.name +
                              "\" may hold only letters, digits, '_', '-' and '.' (give one as NAME=FILE)");
    // The bare argument returned earlier, so this catches a file with that stem or an explicit
    // NAME.
    if (v.name == kBuiltinName)
        return R::Failure("variant " + argument +
                          ": \"builtin\" names the built-in economy; give the file "
                          "another name (NAME=FILE)");
    auto text = BalanceFiles::Read(v.file);
    if (!text) return R::Failure("variant " + v.name + ": " + text.error());
    // The parsed document is dropped; it serves as a check. The fingerprint below is taken from
    // the same bytes that passed it.
    if (auto document = Engine::RemoteConfigDocument::Parse(text.value()); !document)
        return R::Failure("variant " + v.name + ": " + v.file.string() +
                          " is not a remote configuration: " + document.error());
    std::error_code error;
    // An absolute path still finds the file after a change of the current folder; if none can be
    // formed, the given path stays.
    if (const auto absolute = std::filesystem::absolute(v.file, error); !error) v.file = absolute;
    v.fingerprint = BalanceFiles::Fingerprint(text.value());
    return v;
}

std::vector<PlannedRun> BalancePlan::AllRuns() const {
    std::vector<PlannedRun> runs;
    for (int v = 0; v < static_cast<int>(variants.size()); ++v)
        for (int s = 0; s < seeds; ++s) runs.push_back({v, firstSeed + static_cast<std::uint64_t>(s)});
    return runs;
}

std::vector<PlannedRun> BalancePlan::ShardRuns() const {
    const std::vector<PlannedRun> all = AllRuns();
    std::vector<PlannedRun> mine;
    // Needs shardIndex >= 0 and shardCount >= 1; a count of 0 would never advance. With 2
    // variants, 3 seeds and 2 shards, shard 0 takes runs 0, 2 and 4, and shard 1 takes 1, 3 and 5.
    // A shard whose index is past the list gets no runs.
    for (std::size_t i = static_cast<std::size_t>(shardIndex); i < all.size();
         i += static_cast<std::size_t>(shardCount))
        mine.push_back(all[i]);
    return mine;
}

// BalanceReport::Load builds the same name for the series path, so the two must change together.
std::string BalancePlan::RunName(const PlannedRun& run) const {
    return variants.at(static_cast<std::size_t>(run.variant)).name + "-" + std::to_string(run.seed);
}

std::string BalancePlan::SweepKey() const {
    std::ostringstream out;
    char minutesText[32];
    // Gives the shortest text that reads back as the same double. No terminator is written, hence
    // the string is built up to the returned end.
    const auto end = std::to_chars(minutesText, minutesText + sizeof minutesText, minutes).ptr;
    out << kManifestHeader << "\n"
        << "minutes " << std::string(minutesText, end) << "\n"
        << "seeds " << firstSeed << " " << seeds << "\n"
        << "policy " << policy << "\n";
    // File paths are left out, so a plan that was read back has variants with an empty file.
    for (const BalanceVariant& v : variants) out << "variant " << v.name << " " << v.fingerprint << "\n";
    return out.str();
}

std::string BalancePlan::ManifestText() const {
    return SweepKey() + "shard " + std::to_string(shardIndex) + "/" + std::to_string(shardCount) + "\n";
}

Engine::Result<BalancePlan> BalancePlan::ParseManifest(const std::string& text, const std::string& source) {
    using R = Engine::Result<BalancePlan>;
    BalancePlan plan;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool header = false, sawMinutes = false, sawSeeds = false, sawPolicy = false, sawShard = false;
    std::set<std::string> names;
    // Captures the line number by reference, so a failure names the line being read.
    auto fail = [&](const std::string& why) {
        return R::Failure(source + ":" + std::to_string(lineNumber) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!header) {
            if (line != kManifestHeader) return fail("not a balancing report plan");
            header = true;
            continue;
        }
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream fields(rest);
        if (key == "minutes") {
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), plan.minutes);
            // Written as !(x > 0) so that NaN is refused too.
            if (error != std::errc() || end != rest.data() + rest.size() || !(plan.minutes > 0) ||
                plan.minutes > kMaxMinutes)
                return fail("bad minutes");
            sawMinutes = true;
        } else if (key == "seeds") {
            if (!(fields >> plan.firstSeed >> plan.seeds) || plan.seeds < 1 || plan.seeds > kMaxSeeds)
                return fail("bad seeds");
            sawSeeds = true;
        } else if (key == "policy") {
            // The whole rest of the line is kept, spaces included; an empty policy is valid.
            plan.policy = rest;
            sawPolicy = true;
        } else if (key == "variant") {
            BalanceVariant v;
            // A repeated name is refused, because runs and series files are matched to variants by
            // name.
            if (!(fields >> v.name >> v.fingerprint) || !names.insert(v.name).second)
                return fail("bad variant");
            plan.variants.push_back(v);
        } else if (key == "shard") {
            char slash = 0;
            if (!(fields >> plan.shardIndex >> slash >> plan.shardCount) || slash != '/' ||
                plan.shardCount < 1 || plan.shardCount > kMaxShards || plan.shardIndex < 0 ||
                plan.shardIndex >= plan.shardCount)
                return fail("bad shard");
            sawShard = true;
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    // Reached without a failing line, so the message carries no line number. An empty text ends
    // here as well.
    if (!header || !sawMinutes || !sawSeeds || !sawPolicy || !sawShard || plan.variants.empty())
        return R::Failure(source + ": incomplete plan");
    return plan;
}

}  // namespace Halcyra::Level::Balance
