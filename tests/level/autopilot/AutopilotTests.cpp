/*
 * Checks the autopilot from its parts up to whole games. The first tests call the policy parser
 * and the reader of displayed amounts directly, with tables of input and expected result. The
 * fixture's tests start the app as a separate process through RunApp and judge it from outside, by
 * its exit status, the summary line in its output, the decision trace and the analytics files it
 * leaves on disk. Those runs write below a folder that the fixture creates before the test body
 * and removes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "level/autopilot/AutopilotPolicy.h"
#include "level/autopilot/ShownMoney.h"
#include "support/AppRun.h"

namespace {

using Halcyra::Level::Autopilot::AutopilotPolicy;
using Halcyra::Level::Autopilot::ShownMoney;
using Halcyra::Testing::RunApp;

TEST(AutopilotPolicy, PresetsAndPairsParseToWhatTheyName) {
    struct Case {
        const char* text;
        const char* described;
    };
    // The expected text spells out the whole policy, so a case also pins the fields its input
    // doesn't mention. "cheapest" and "rooms" differ in the spend field alone, while "utility"
    // moves ROOMS to the end of the floors. A floors pair replaces the list instead of adding to
    // it: GYM+ROOMS leaves just those two, in that order.
    const Case cases[] = {
        {"",
         "videos=never,spend=storeys,floors=ROOMS+SPA+POOL+DINER+GYM,noads=decline,tutorial=play,walk-"
         "timeout=25"},
        {"cheapest",
         "videos=never,spend=cheapest,floors=ROOMS+SPA+POOL+DINER+GYM,noads=decline,tutorial=play,walk-"
         "timeout=25"},
        {"rooms",
         "videos=never,spend=rooms,floors=ROOMS+SPA+POOL+DINER+GYM,noads=decline,tutorial=play,walk-timeout="
         "25"},
        {"utility",
         "videos=never,spend=storeys,floors=SPA+POOL+DINER+GYM+ROOMS,noads=decline,tutorial=play,walk-"
         "timeout=25"},
        {"videos=always,floors=GYM+ROOMS,noads=buy,tutorial=skip,walk-timeout=40",
         "videos=always,spend=storeys,floors=GYM+ROOMS,noads=buy,tutorial=skip,walk-timeout=40"},
    };
    for (const Case& c : cases) {
        auto p = AutopilotPolicy::Parse(c.text);
        // Stops here on a failed parse, because the next lines read the value.
        ASSERT_TRUE(p) << c.text << ": " << p.error();
        EXPECT_EQ(p.value().Describe(), c.described) << c.text;
        // What it describes reads back as the same policy.
        auto again = AutopilotPolicy::Parse(p.value().Describe());
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(again.value().Describe(), c.described);
    }
}

TEST(AutopilotPolicy, BadPoliciesNameWhatIsWrong) {
    // The second text is a fragment that the error must contain, so the rest of the wording may
    // change freely. The nan case matters because NaN compares false with any number, so a plain
    // "not above zero" test would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"greedy", "neither a preset"},
        {"videos=sometimes", "videos is never"},
        {"floors=ROOMS+ATTIC", "ATTIC"},
        {"spend=", "spend is"},
        {"walk-timeout=0", "walk-timeout"},
        {"walk-timeout=nan", "walk-timeout"},
        {"colour=red", "unknown policy key"},
        {"noads=maybe", "noads is decline or buy"},
        {"tutorial=later", "tutorial is play or skip"},
    };
    for (const auto& [text, message] : cases) {
        auto p = AutopilotPolicy::Parse(text);
        ASSERT_FALSE(p) << text;
        EXPECT_NE(p.error().find(message), std::string::npos) << text << ": " << p.error();
    }
}

// A price read as "1" from "$1K" kept the bot walking to a site it could not pay for.
TEST(AutopilotShownMoney, ReadsTheFigureTimesItsSuffixAtTheMostItCanStandFor) {
    // A suffixed figure is taken as rounded to two decimals, and the result is the largest amount
    // that rounds to it. For "$1K" half of 0.01K is 5, so the top is 1000 + 5 - 1 = 1004; for
    // "$12M" half of 0.01M is 5000, giving 12004999. Figures without a suffix are exact, and text
    // without a figure gives -1.
    const std::pair<const char*, long long> cases[] = {
        {"$500 ", 500},     {"$40", 40},         {"1,250", 1250},
        {"$1K", 1004},      {"$1.5K", 1504},     {"$3.5K", 3504},
        {"$1.23K", 1234},   {"$1000K", 1000004}, {"$2.15B", 2154999999},
        {"$12M", 12004999}, {"BUILD $2K", 2004}, {"FREE", -1},
        {"", -1},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(ShownMoney(text), amount) << text;
}

// Gives a test its own folder under the system's temporary directory. The folder carries the
// test's name, so different tests running at the same time don't mix their data.
class AutopilotRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("halcyra-autopilot-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left if it died before TearDown; old data would mean
        // the game doesn't start fresh.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Ten game minutes on the shipped level with nobody else at the controls, from a fresh data
// folder: through the first-time tutorial's first sequence and on.
TEST_F(AutopilotRun, TenMinutesServeGroupsBuyAndBuildAStorey) {
    const auto trace = dir / "trace.txt";
    const auto r = RunApp("--headless --seconds 600 --progress-every 60 --autopilot --autopilot-trace " +
                          trace.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    // The four groups are, in order, decisions, suitcases, zones and storeys. The matches point
    // into r.output, which therefore has to outlive m.
    const std::regex summary(
        R"(autopilot: (\d+) decisions, (\d+) suitcases delivered, (\d+) zones bought, (\d+) storeys built)");
    ASSERT_TRUE(std::regex_search(r.output, m, summary)) << r.output;
    EXPECT_GE(std::stoi(m[2]), 5) << r.output;
    EXPECT_GE(std::stoi(m[3]), 1) << r.output;
    EXPECT_GE(std::stoi(m[4]), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    std::ifstream in(trace);
    std::string line;
    int lines = 0;
    bool stalled = false;
    double last = 0;
    while (std::getline(in, line)) {
        ++lines;
        // Never idle for long: some decision at least every half minute of game time.
        const double t = std::stod(line.substr(2));
        // The gap is measured from the previous decision, and from zero for the first one. The
        // flag stays set once a gap passes 30 seconds, even if later decisions come quickly.
        stalled = stalled || t - last > 30.0;
        last = t;
    }
    // The trace holds one line per decision, so its length must agree with the first figure of the
    // summary.
    EXPECT_EQ(lines, std::stoi(m[1]));
    EXPECT_FALSE(stalled);
    // The loop can't see a silence after the last line. With 600 seconds played, a last decision
    // after 570 keeps that final gap below 30 as well.
    EXPECT_GT(last, 570.0);

    std::string events;
    // The analytics are spread over files whose names the test doesn't assume. Directory order is
    // unspecified, which does no harm as one event name is looked for in the joined text.
    for (const auto& segment : std::filesystem::directory_iterator(dir / "data" / "analytics"))
        events += (std::ostringstream() << std::ifstream(segment.path()).rdbuf()).str();
    EXPECT_NE(events.find("ftue_first_sequence_completed"), std::string::npos)
        << "the tutorial's first sequence did not end";
}

// A quarter of an hour that takes videos wherever they are offered uses the whole game's
// machinery: storeys one after another, elevator stops opened and ridden, staff or a utility
// storey at work. Each milestone is a figure of the run's summary line. The game after the
// tutorial: the ten-minute run above plays it.
TEST_F(AutopilotRun, VideosTakenEverywhereReachEveryPartOfTheGame) {
    const auto r = RunApp(
        "--headless --seconds 900 --progress-every 300 --autopilot videos=always,tutorial=skip --data-dir " +
        (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // Reads the number in front of a name in the summary. The comma or line end after the name
    // keeps a longer name that starts the same way from matching. A missing figure gives -1, which
    // is below every milestone and so fails the check.
    auto figure = [&](const std::string& name) {
        std::smatch found;
        if (!std::regex_search(r.output, found, std::regex("(\\d+) " + name + "[,\n]"))) return -1;
        return std::stoi(found[1]);
    };
    const std::pair<const char*, int> milestones[] = {
        {"storeys built", 3},  {"suitcases delivered", 30}, {"videos", 5},
        {"elevator rides", 1}, {"ad zones opened", 2},
    };
    for (const auto& [name, atLeast] : milestones)
        EXPECT_GE(figure(name), atLeast) << name << "\n" << r.output;
    // Any one of the three kinds of help is enough, since which one the bot reaches first isn't
    // fixed by this test.
    EXPECT_GE(figure("bellboys hired") + figure("utility helpers") + figure("goods served"), 1)
        << "nobody but the porter carries, and no goods were handed in\n"
        << r.output;
}

// A trace needs the autopilot, and the autopilot can't share the controls with a script. The third
// run shows that a bad policy given on the command line ends with the same status and passes on
// the parser's own message.
TEST_F(AutopilotRun, TraceWithoutTheBotOrWithAScriptIsRefused) {
    EXPECT_EQ(RunApp("--headless --seconds 1 --autopilot-trace " + (dir / "t").string()).status, 2);
    EXPECT_EQ(RunApp("--autopilot --script x.txt").status, 2);
    const auto r = RunApp("--headless --seconds 1 --autopilot videos=maybe --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("videos is never"), std::string::npos) << r.output;
}

}  // namespace
