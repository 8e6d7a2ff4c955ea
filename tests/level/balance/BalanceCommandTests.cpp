/*
 * Tests the balance command, which plays several economies over several seeds and writes a report
 * folder, and its merging of partial reports. The sweep comparison launches the app through
 * RunApp, so runs really happen in separate processes. The refusal and merge tests go through
 * Balance, which calls the command inside the test process and captures both output streams.
 * BalanceMerge plays nothing: it writes shard folders by hand, merges them and loads the result
 * back. Status 0 stands for success and 2 for refused input throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "level/balance/BalanceCommand.h"
#include "level/balance/BalancePlan.h"
#include "level/balance/BalanceReport.h"
#include "level/balance/RunRecord.h"
#include "support/AppRun.h"

namespace {

namespace fs = std::filesystem;
using Halcyra::Level::Balance::BalanceCommand;
using Halcyra::Level::Balance::BalancePlan;
using Halcyra::Level::Balance::BalanceReport;
using Halcyra::Level::Balance::Milestone;
using Halcyra::Level::Balance::RunRecord;
using Halcyra::Testing::RunApp;
using Halcyra::Testing::ScratchFolder;

// Reads in binary mode so that comparisons see the bytes as stored. A file that can't be opened
// yields an empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under the folder, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
    return files;
}

// What one in-process call of the command left behind: its status and the text of its two streams.
struct Command {
    int status;
    std::string out, err;
};
Command Balance(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = BalanceCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// Works while a fixture's members are being initialised, because GoogleTest sets the current test
// before it constructs the fixture.
std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Two seeds of two economies for a simulated minute: a whole sweep in a few seconds.
class BalanceSweep : public ::testing::Test {
protected:
    ScratchFolder scratch{"halcyra-balance-" + TestName()};
    // Has to stay below scratch: members are initialised in the order of their declaration, and
    // this one writes into that folder. The unnamed stream closes at the end of its statement, so
    // the file is complete before its path is handed out. The variant takes its name, dear-room,
    // from the file's stem.
    std::string variant = [this] {
        // The first paid room costs ten times as much, and the first balance follows its price.
        std::ofstream(scratch.path / "dear-room.json") << R"({"CustomRoomPrices": "0, 400, 50, 65, 100"})";
        return (scratch.path / "dear-room.json").string();
    }();
    // Two variants times two seeds make four runs. The caller adds the output folder and, if
    // wanted, the shard.
    std::string Sweep(const std::string& more) const {
        return "balance builtin " + variant + " --seeds 2 --minutes 1 --jobs 2 " + more;
    }
};

TEST_F(BalanceSweep, ThreeShardsMergedEqualOneRunByteForByte) {
    const fs::path whole = scratch.path / "whole";
    const auto one = RunApp(Sweep("--out " + whole.string()));
    ASSERT_EQ(one.status, 0) << one.output;
    std::string shards;
    // Four runs over three shards split unevenly: shard 0 plays runs 0 and 3, the other two play
    // one run apiece. The merge therefore has to reorder rows, not just append them.
    for (int i = 0; i < 3; ++i) {
        const fs::path shard = scratch.path / ("shard" + std::to_string(i));
        const auto r = RunApp(Sweep("--shard " + std::to_string(i) + "/3 --out " + shard.string()));
        ASSERT_EQ(r.status, 0) << r.output;
        shards += " " + shard.string();
    }
    const fs::path merged = scratch.path / "merged";
    const auto m = RunApp("balance --merge" + shards + " --out " + merged.string());
    ASSERT_EQ(m.status, 0) << m.output;

    const auto expected = Tree(whole);
    // Compares the sets of relative paths as well as the contents, so an extra or missing file
    // fails too.
    EXPECT_EQ(Tree(merged), expected);
    // Two folders that lack the same file would still be equal, so the expected files are also
    // looked up by name.
    for (const char* file : {"plan.txt", "runs.csv", "index.html", "series/builtin-1.csv",
                             "series/builtin-2.csv", "series/dear-room-1.csv", "series/dear-room-2.csv"})
        EXPECT_TRUE(expected.count(file)) << file;

    // Each run was played twice, in different processes: the same seed and variant gave the same bytes.
    auto report = BalanceReport::Load(whole);
    ASSERT_TRUE(report) << report.error();
    ASSERT_EQ(report.value().runs.size(), 4u);
    // Runs are ordered by variant and then by seed, so 0 and 1 are builtin and 2 and 3 are
    // dear-room.
    const RunRecord& builtin = report.value().runs[0];
    const RunRecord& dear = report.value().runs[2];
    EXPECT_EQ(builtin.variant, "builtin");
    EXPECT_EQ(dear.variant, "dear-room");
    ASSERT_EQ(builtin.series.size(), 6u);  // every 10 s of one minute
    EXPECT_EQ(builtin.series.back().time, 60);
    // The variant reached the game: its first balance follows the dearer room (400 + 300 + 200).
    EXPECT_EQ(builtin.series.front().balance, 540);
    EXPECT_EQ(dear.series.front().balance, 900);
    // The milestone and the series come from different readings of the game and agree.
    ASSERT_TRUE(builtin.At(Milestone::FirstRoom));
    // A sample taken exactly at the milestone's time belongs to the second branch and must already
    // count the new room.
    for (const auto& s : builtin.series)
        if (s.time < *builtin.At(Milestone::FirstRoom))
            EXPECT_EQ(s.rooms, 1) << "at " << s.time;
        else
            EXPECT_GE(s.rooms, 2) << "at " << s.time;
    // One simulated minute is too short for a second storey, so the milestone has no time at all.
    EXPECT_FALSE(builtin.At(Milestone::Storey2));
}

TEST_F(BalanceSweep, InputsThatCannotBeUsedStopTheRunBeforeItStarts) {
    const fs::path file = scratch.path / "plain-file";
    std::ofstream(file) << "x";
    // Looks partly like a report, with a series folder holding a CSV file, but has no plan.txt.
    // The command must refuse it instead of writing among files it didn't make.
    const fs::path someonesFolder = scratch.path / "photos";
    fs::create_directories(someonesFolder / "series");
    std::ofstream(someonesFolder / "series" / "holiday.csv") << "kept";
    std::ofstream(scratch.path / "broken.json") << "{";
    // In the duplicate case the same file appears three times. "again" is a name of its own and
    // causes no complaint; the clash is between dear-room taken from the stem and dear-room given
    // explicitly.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--out", file.string()}, "exists and is not a folder"},
        {{"--out", someonesFolder.string()}, "holds other files and no plan.txt"},
        {{(scratch.path / "absent.json").string()}, "no such file"},
        {{(scratch.path / "broken.json").string()}, "is not a remote configuration"},
        {{variant, "again=" + variant, "dear-room=" + variant}, "dear-room is given twice"},
        {{"--policy", "greedy"}, "--policy"},
        {{"--seeds", "0"}, "--seeds"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> withOut = args;
        // Cases about something other than the output folder get a usable one, so that the
        // expected complaint is the one that appears.
        if (args.front() != "--out")
            withOut.insert(withOut.end(), {"--out", (scratch.path / "out").string()});
        const Command c = Balance(withOut);
        EXPECT_EQ(c.status, 2) << message;
        EXPECT_NE(c.err.find(message), std::string::npos) << c.err;
    }
    // A refusal must come before any result is written, and the two existing paths must keep their
    // contents.
    EXPECT_FALSE(fs::exists(scratch.path / "out" / "runs.csv"));
    EXPECT_EQ(ReadAll(file), "x");
    EXPECT_EQ(ReadAll(someonesFolder / "series" / "holiday.csv"), "kept");
}

// Shard folders made by hand: a plan, its rows and their series, without playing.
class BalanceMerge : public ::testing::Test {
protected:
    ScratchFolder scratch{"halcyra-balance-merge-" + TestName()};

    // One variant and three seeds make three runs. With two shards, shard 0 holds seeds 1 and 3
    // and shard 1 holds seed 2. Half a minute matches the three samples, at 10, 20 and 30 seconds,
    // that Shard writes.
    BalancePlan Plan(int index, int count) const {
        BalancePlan plan;
        plan.variants = {{"builtin", {}, "-"}};
        plan.seeds = 3;
        plan.minutes = 0.5;
        plan.policy = "p";
        plan.shardIndex = index;
        plan.shardCount = count;
        return plan;
    }
    // Writes a folder as a finished shard would leave it. dropRuns takes runs off the end while
    // the plan still promises them. It must not exceed the shard's number of runs, or the unsigned
    // subtraction wraps round.
    fs::path Shard(const std::string& name, const BalancePlan& plan, int dropRuns = 0) const {
        const fs::path folder = scratch.path / name;
        fs::create_directories(folder / "series");
        std::ofstream(folder / "plan.txt") << plan.ManifestText();
        // This stream stays open through the loop and is flushed when the function returns, so the
        // folder is complete before a merge reads it.
        std::ofstream runs(folder / "runs.csv");
        runs << RunRecord::CsvHeader() << "\n";
        auto mine = plan.ShardRuns();
        mine.resize(mine.size() - static_cast<std::size_t>(dropRuns));
        for (const auto& run : mine) {
            RunRecord r;
            r.seed = run.seed;
            r.variant = "builtin";
            r.finalBalance = static_cast<int>(run.seed) * 100;
            r.series = {{10, 1, 2, 3, 4, 5, 6, 7}, {20, 2, 3, 4, 5, 6, 7, 8}, {30, 3, 4, 5, 6, 7, 8, 9}};
            runs << r.CsvRow() << "\n";
            std::ofstream(folder / "series" / (plan.RunName(run) + ".csv")) << r.SeriesCsv();
        }
        return folder;
    }
    // The output folder is the same for every call in a test, so a later check can tell whether
    // any of the refused merges wrote there.
    Command Merge(const std::vector<fs::path>& folders) const {
        std::vector<std::string> args = {"--merge"};
        for (const auto& f : folders) args.push_back(f.string());
        args.insert(args.end(), {"--out", (scratch.path / "merged").string()});
        return Balance(args);
    }
};

TEST_F(BalanceMerge, JoinsShardsInRunOrderWhateverOrderTheyCome) {
    // Passed in reverse, and shard 0 holds seeds 1 and 3 around shard 1's seed 2. Neither the
    // given order nor simple joining yields the 1, 2, 3 expected below.
    const Command c = Merge({Shard("b", Plan(1, 2)), Shard("a", Plan(0, 2))});
    ASSERT_EQ(c.status, 0) << c.err;
    auto merged = BalanceReport::Load(scratch.path / "merged");
    ASSERT_TRUE(merged) << merged.error();
    // The merged report describes itself as shard 0 of 1, just like a sweep played in one go.
    EXPECT_EQ(merged.value().plan.ManifestText(), Plan(0, 1).ManifestText());
    ASSERT_EQ(merged.value().runs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(merged.value().runs[i].seed, i + 1);
    EXPECT_TRUE(fs::exists(scratch.path / "merged" / "index.html"));
}

TEST_F(BalanceMerge, RefusesFoldersThatAreNotOneWholeSweep) {
    BalancePlan longer = Plan(1, 2);
    longer.minutes = 1;
    BalancePlan ofThree = Plan(1, 3);
    const fs::path a = Shard("a", Plan(0, 2));
    struct Case {
        std::vector<fs::path> folders;
        const char* message;
    };
    // Folder a is sound throughout, and the fault lies in its companion or in the lack of one. In
    // the "short" case shard 1/2 should hold one run, seed 2, and dropping it leaves 0.
    const Case cases[] = {
        {{a, scratch.path / "absent"}, "no such folder"},
        {{a, Shard("long", longer)}, "is not of the same sweep"},
        {{a, Shard("three", ofThree)}, "is of 2 shards"},
        {{a, Shard("again", Plan(0, 2))}, "shard 0/2 is given twice"},
        {{a}, "shard(s) 1 of 2 are missing"},
        {{a, Shard("short", Plan(1, 2), 1)}, "holds 0 runs, its shard 1/2 has 1"},
        {{a, scratch.path}, "plan.txt: no such file"},
    };
    for (const Case& c : cases) {
        const Command r = Merge(c.folders);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Comes after the loop because the cases above need folder a intact. Seed 3 belongs to shard
    // 0/2, so its row is still in runs.csv while the series behind it is gone.
    fs::remove(a / "series" / "builtin-3.csv");
    const Command torn = Merge({a, Shard("b", Plan(1, 2))});
    EXPECT_NE(torn.err.find("builtin-3.csv: no such file"), std::string::npos) << torn.err;
    EXPECT_FALSE(fs::exists(scratch.path / "merged" / "runs.csv"));

    // Writing the result into one of the sources would overwrite what is being read, so this is
    // refused as well.
    const Command into = Balance({"--merge", a.string(), "--out", a.string()});
    EXPECT_NE(into.err.find("is the --out folder"), std::string::npos) << into.err;
}

TEST_F(BalanceMerge, PageStandsAloneAndShowsEveryMilestone) {
    // A single shard 0/1 is already a whole sweep, so merging it alone is allowed.
    ASSERT_EQ(Merge({Shard("a", Plan(0, 1))}).status, 0);
    const std::string page = ReadAll(scratch.path / "merged" / "index.html");
    // Nothing to fetch: no scripts, no outside style sheets, images or fonts.
    for (const char* outside : {"<script", "src=", "<link", "@import", "url("})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // The hand-made records fill in no milestones, so the labels must appear without any run
    // having set a time for them.
    for (std::size_t m = 0; m < Halcyra::Level::Balance::kMilestoneCount; ++m)
        EXPECT_NE(page.find(Halcyra::Level::Balance::InfoOf(Milestone(m)).label), std::string::npos);
    EXPECT_EQ(page.find("NaN"), std::string::npos);
}

}  // namespace
