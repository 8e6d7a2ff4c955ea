/*
 * Tests the plan behind a balancing sweep without playing it: the list of runs, its division into
 * shards, its text form and the variants it names. TwoVariantsThreeSeeds supplies the plan that
 * the first three tests change and inspect. Two keys matter to merging: ManifestText includes the
 * shard, while SweepKey leaves it out, so shards of one sweep can be recognised as belonging
 * together. The last test covers how a command-line argument becomes a variant.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "level/balance/BalancePlan.h"
#include "support/AppRun.h"

namespace {

using Halcyra::Level::Balance::BalancePlan;
using Halcyra::Level::Balance::BalanceVariant;
using Halcyra::Level::Balance::PlannedRun;
using Halcyra::Testing::ScratchFolder;

// Gives six runs, builtin-5 to builtin-7 followed by cheap-5 to cheap-7. The first seed isn't 1,
// so code that ignores firstSeed shows up in the run names. The variant's path is never opened
// here.
BalancePlan TwoVariantsThreeSeeds() {
    BalancePlan plan;
    plan.variants = {{"builtin", {}, "-"}, {"cheap", "/x/cheap.json", "00000000000000ff"}};
    plan.seeds = 3;
    plan.firstSeed = 5;
    plan.minutes = 1.5;
    plan.policy = "videos=never";
    return plan;
}

// Every run lands in exactly one shard, whatever the shard count, including more shards than runs.
TEST(BalancePlan, ShardsSplitTheRunListWithoutLossOrOverlap) {
    BalancePlan plan = TwoVariantsThreeSeeds();
    const std::vector<PlannedRun> all = plan.AllRuns();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(plan.RunName(all.front()), "builtin-5");
    EXPECT_EQ(plan.RunName(all.back()), "cheap-7");
    for (const int count : {1, 2, 3, 4, 6, 16}) {
        // A multiset, because a plain set would hide a run that landed in two shards.
        std::multiset<std::string> seen;
        for (int index = 0; index < count; ++index) {
            // AllRuns was taken before the loop, so changing the plan's shard here doesn't affect
            // the list compared against. With 16 shards, the ones from 6 upwards are empty.
            plan.shardCount = count;
            plan.shardIndex = index;
            for (const PlannedRun& r : plan.ShardRuns()) seen.insert(plan.RunName(r));
        }
        std::multiset<std::string> expected;
        for (const PlannedRun& r : all) expected.insert(plan.RunName(r));
        EXPECT_EQ(seen, expected) << count << " shards";
    }
    // Round robin: the first of three shards takes runs 0 and 3, one of each variant.
    plan.shardCount = 3;
    plan.shardIndex = 0;
    const auto first = plan.ShardRuns();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(plan.RunName(first[0]), "builtin-5");
    EXPECT_EQ(plan.RunName(first[1]), "cheap-5");
}

TEST(BalancePlan, ManifestReadsBackAndOnlyTheShardLineDiffersBetweenShards) {
    BalancePlan plan = TwoVariantsThreeSeeds();
    plan.shardIndex = 2;
    plan.shardCount = 3;
    auto back = BalancePlan::ParseManifest(plan.ManifestText(), "plan.txt");
    ASSERT_TRUE(back) << back.error();
    // Comparing the texts covers whatever the manifest writes down, without naming each field.
    EXPECT_EQ(back.value().ManifestText(), plan.ManifestText());
    EXPECT_EQ(back.value().minutes, 1.5);
    BalancePlan other = plan;
    other.shardIndex = 0;
    // Shards 0 and 2 of the same sweep share a key, which is what lets them be merged.
    EXPECT_EQ(other.SweepKey(), plan.SweepKey());
    other.variants[1].fingerprint = "00000000000000fe";  // the same name over another file
    // The fingerprint is part of the key, so results from a file that was edited between two
    // shards aren't mixed.
    EXPECT_NE(other.SweepKey(), plan.SweepKey());
}

TEST(BalancePlan, DamagedManifestsNameTheirLine) {
    const std::string good = TwoVariantsThreeSeeds().ManifestText();
    // Changes the first occurrence only. The fragment must be present in the manifest: otherwise
    // find returns npos and replace throws std::out_of_range, which points to a changed format.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Starts from a valid manifest and damages one thing at a time. In "seeds 5 3" the first
    // number is the first seed and the second is how many, so "5 0" asks for no runs. Renaming
    // cheap to builtin makes two variants share a name.
    const std::pair<std::string, std::string> cases[] = {
        {"not a plan\n", "plan.txt:1: not a balancing report plan"},
        {replaced("shard 0/1", "shard 1/1"), "bad shard"},
        {replaced("shard 0/1", "shard 0-1"), "bad shard"},
        {replaced("minutes 1.5", "minutes -1"), "bad minutes"},
        {replaced("seeds 5 3", "seeds 5 0"), "bad seeds"},
        {replaced("variant cheap", "variant builtin"), "bad variant"},
        {replaced("shard 0/1\n", ""), "incomplete plan"},
        {good + "colour red\n", "unknown line"},
    };
    for (const auto& [text, message] : cases) {
        auto plan = BalancePlan::ParseManifest(text, "plan.txt");
        ASSERT_FALSE(plan) << text;
        EXPECT_NE(plan.error().find(message), std::string::npos) << plan.error();
    }
}

TEST(BalanceVariant, ArgumentsNameTheVariantAndRefuseFilesTheGameWouldIgnore) {
    ScratchFolder scratch("halcyra-balance-variants");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is used.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(scratch.path / name) << text;
        return (scratch.path / name).string();
    };
    const std::string good = write("cheap-rooms.json", R"({"BaseRoomValue": 10})");
    const std::string same = write("copy.json", R"({"BaseRoomValue": 10})");
    const std::string broken = write("broken.json", R"({"BaseRoomValue": )");
    // Valid JSON, but an array where a configuration needs an object with named values.
    const std::string list = write("list.json", R"([1, 2])");

    auto builtin = BalanceVariant::FromArgument("builtin");
    ASSERT_TRUE(builtin);
    EXPECT_TRUE(builtin.value().file.empty());
    auto byStem = BalanceVariant::FromArgument(good);
    ASSERT_TRUE(byStem) << byStem.error();
    EXPECT_EQ(byStem.value().name, "cheap-rooms");
    auto named = BalanceVariant::FromArgument("rich=" + same);
    ASSERT_TRUE(named) << named.error();
    EXPECT_EQ(named.value().name, "rich");
    EXPECT_EQ(named.value().fingerprint, byStem.value().fingerprint);  // content, not path

    // The part before the equals sign is the name and the rest is the path. Either may be missing,
    // and the two cases have their own messages: "=" with a path has a name of length 0, while
    // "x=" has no file.
    const std::pair<std::string, std::string> bad[] = {
        {(scratch.path / "absent.json").string(), "no such file"},
        {"dir=" + scratch.path.string(), "not a regular file"},
        {broken, "is not a remote configuration"},
        {list, "is not a remote configuration"},
        {"a,b=" + good, "may hold only"},
        {"builtin=" + good, "names the built-in economy"},
        {"=" + good, "must be 1 to 64"},
        {"x=", "no file"},
    };
    for (const auto& [argument, message] : bad) {
        auto v = BalanceVariant::FromArgument(argument);
        ASSERT_FALSE(v) << argument;
        EXPECT_NE(v.error().find(message), std::string::npos) << argument << ": " << v.error();
    }
}

}  // namespace
