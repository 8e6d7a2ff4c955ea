/*
 * Pins down what ParseCommandLine accepts, what it refuses and the exact words of each refusal.
 * The parser returns a result that holds either the options or an error text, so the tests check
 * which one it is before reading it. Limits are tested from both sides: one table holds values
 * just past them, the other the values right on them.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace Engine {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--seconds", "12.5", "--seed", "42", "--step", "0.02",
                               "--data-dir", "/tmp/x", "--remote-config", "cfg.json", "--progress-every", "5",
                               "--ads", "ads.json"});
    // Stops the test here on a failure, because `r.value()` below needs a parsed result.
    ASSERT_TRUE(r) << r.error();
    const LaunchOptions& o = r.value();
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.step, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.remoteConfig, "cfg.json");
    EXPECT_DOUBLE_EQ(o.progressEvery, 5.0);
    EXPECT_EQ(o.adsFile, "ads.json");
}

TEST(CommandLine, RejectsBadInputWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // "inf" is refused as not being a number, while 1e300 is read as one and fails at the upper
    // limit. The last two rows reach the same message differently: 2.5 is given outright, and
    // without --at the default of 3 is already later than 2.
    const Case cases[] = {
        {{"--seconds"}, "--seconds: missing value"},
        {{"--seconds", "ten"}, "--seconds: expected a number, got 'ten'"},
        {{"--seconds", "-1"}, "--seconds: must be greater than 0"},
        {{"--seconds", "inf"}, "--seconds: expected a number, got 'inf'"},
        {{"--step", "2"}, "--step: at most 1 second"},
        {{"--seed", "-3"}, "--seed: expected a whole number, got '-3'"},
        {{"--data-dir", ""}, "--data-dir: empty path"},
        {{"--ads", ""}, "--ads: empty path"},
        {{"--ads"}, "--ads: missing value"},
        {{"--fly"}, "unknown option '--fly'"},
        // Runs that could never end, or a screenshot that could never be taken.
        {{"--seconds", "1e300"}, "--seconds: at most 86400"},
        {{"--seconds", "86400.5"}, "--seconds: at most 86400"},
        {{"--step", "1e-9"}, "--step: at least 0.001 second"},
        {{"--step", "0.0009"}, "--step: at least 0.001 second"},
        {{"--pace", "0"}, "--pace: must be greater than 0"},
        {{"--pace", "10001"}, "--pace: at most 10000"},
        {{"--at", "1e300"}, "--at: must be between 0 and 86400"},
        {{"--script", "a.txt", "--screenshot", "a.png"},
         "--screenshot: not with --script; use the script's screenshot command"},
        {{"--seconds", "2", "--screenshot", "a.png", "--at", "2.5"},
         "--at: later than --seconds (the screenshot time defaults to 3), so it would never be taken"},
        {{"--seconds", "2", "--screenshot", "a.png"},
         "--at: later than --seconds (the screenshot time defaults to 3), so it would never be taken"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_FALSE(r) << c.message;
        // Compares the whole text, so rewording a message in the parser means changing its row
        // here.
        EXPECT_EQ(r.error(), c.message);
    }
}

TEST(CommandLine, AcceptsTheEdgesOfEveryLimit) {
    struct Case {
        std::vector<std::string> args;
    };
    // The neighbours just outside are refused above: 86400.5 seconds, a step of 0.0009, a pace of
    // 10001. A screenshot at exactly the last second, 2 of 2, still counts as in time.
    const Case cases[] = {
        {{"--seconds", "86400"}},
        {{"--step", "0.001"}},
        {{"--step", "1"}},
        {{"--pace", "10000"}},
        {{"--seconds", "2", "--screenshot", "a.png", "--at", "2"}},
        {{"--screenshot", "a.png", "--at", "86400"}},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        // The failure text reads `args[0]` and `args[1]`, so each row needs at least two
        // arguments.
        EXPECT_TRUE(r) << c.args[0] << " " << c.args[1] << ": " << (r ? "" : r.error());
    }
    // An empty command line is valid. The flag tells an interval that was asked for from the
    // default one.
    EXPECT_FALSE(ParseCommandLine({}).value().progressEveryGiven);
    EXPECT_TRUE(ParseCommandLine({"--progress-every", "1"}).value().progressEveryGiven);
}

}  // namespace
}  // namespace Engine
