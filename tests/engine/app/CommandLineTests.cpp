#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace Engine {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto r =
        ParseCommandLine({"--headless", "--seconds", "12.5", "--seed", "42", "--step", "0.02", "--data-dir",
                          "/tmp/x", "--remote-config", "cfg.json", "--progress-every", "5"});
    ASSERT_TRUE(r) << r.error();
    const LaunchOptions& o = r.value();
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.step, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.remoteConfig, "cfg.json");
    EXPECT_DOUBLE_EQ(o.progressEvery, 5.0);
}

TEST(CommandLine, RejectsBadInputWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--seconds"}, "--seconds: missing value"},
        {{"--seconds", "ten"}, "--seconds: expected a number, got 'ten'"},
        {{"--seconds", "-1"}, "--seconds: must be greater than 0"},
        {{"--seconds", "inf"}, "--seconds: expected a number, got 'inf'"},
        {{"--step", "2"}, "--step: at most 1 second"},
        {{"--seed", "-3"}, "--seed: expected a whole number, got '-3'"},
        {{"--data-dir", ""}, "--data-dir: empty path"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_FALSE(r) << c.message;
        EXPECT_EQ(r.error(), c.message);
    }
}

}  // namespace
}  // namespace Engine
