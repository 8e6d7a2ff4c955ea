#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/monetization/AdBuildSettings.h"
#include "support/AppRun.h"

// The ad network as a run of the game wires it: the settings file, the per-run reset, and
// the credentials that must stay out of every log.
namespace Halcyra::Level {
namespace {

using Testing::RunApp;
using Testing::ScratchFolder;

class AdsRun : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto file = scratch.path / name;
        std::ofstream(file) << text;
        return file;
    }
    std::string Data() const { return " --data-dir " + (scratch.path / "data").string(); }
    ScratchFolder scratch{"halcyra-ads-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(AdsRun, ABadSettingsFileStopsTheRunNamingTheFile) {
    const auto script = Write("s.txt", "wait 1\n");
    struct Case {
        std::string path;
        std::string error;
    };
    const std::string json = Write("bad.json", "{\"rewardedFillRate\": 1.5}").string();
    const std::string unknown = Write("unknown.json", "{\"fillRate\": 1}").string();
    const std::string broken = Write("broken.json", "{\"loadLatency\": ").string();
    const std::string twice = Write("twice.json", "{\"loadLatency\": 1, \"loadLatency\": 2}").string();
    const std::string missing = (scratch.path / "none.json").string();
    const Case cases[] = {
        {json, json + ": \"rewardedFillRate\" must be between 0 and 1"},
        {unknown, unknown + ": unknown field \"fillRate\""},
        {broken,
         broken +
             ": not valid JSON: line 1, column 16 (byte 15): syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal"},
        {twice, twice + ": loadLatency: duplicate key"},
        {missing, missing + ": cannot be opened"},
        {scratch.path.string(), scratch.path.string() + ": not a regular file (a directory)"},
        {"/dev/zero", "/dev/zero: not a regular file (a device)"},
    };
    for (const Case& c : cases)
        for (const std::string& mode :
             {std::string("--headless --seconds 1"), "--script " + script.string()}) {
            const auto r = RunApp(mode + " --ads " + c.path + Data());
            EXPECT_EQ(r.status, 2) << mode << r.output;
            EXPECT_NE(r.output.find("halcyra: ad settings " + c.error + "\n"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << "refused before the game starts";
        }
}

// The first interstitial comes 122 s after the hotel opens; with an interstitial length of
// 1 s from the settings file it is gone one second later.
TEST_F(AdsRun, TheSettingsFileShapesTheNetwork) {
    const auto ads = Write("short.json", "{\"interstitialLength\": 1, \"bannerFillRate\": 0}");
    const auto script = Write("s.txt",
                              "wait-until Scene.active == GameScene1 5\n"
                              "wait 5\n"
                              "expect Ads.bannerVisible == false\n"
                              "wait-until Ads.showing == interstitial 125\n"
                              "wait 1.05\n"
                              "expect Ads.showing == none\n");
    const auto r = RunApp("--script " + script.string() + " --ads " + ads.string() + Data());
    EXPECT_EQ(r.status, 0) << r.output;
}

// Steering a video that is not there is a failed scenario: the game did not show one.
TEST_F(AdsRun, EndingAVideoWhenNoneIsOnScreenFailsTheScenario) {
    for (const char* action : {"finish", "skip", "fail", "close"}) {
        const auto script = Write("s.txt", std::string("wait 3\nad ") + action + "\n");
        const auto r = RunApp("--script " + script.string() + Data());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(":2: ad " + std::string(action) + ": no video on screen\n"),
                  std::string::npos)
            << r.output;
    }
}

// Neither the application key nor a unit id reaches the output, the log or any file of the
// data folder, over a run with the banner, an interstitial and its close.
TEST_F(AdsRun, TheCredentialsNeverReachALogOrTheSave) {
    const auto script = Write("s.txt",
                              "wait-until Scene.active == GameScene1 5\n"
                              "wait-until Ads.bannerVisible == true 5\n"
                              "wait-until Ads.showing == interstitial 125\n"
                              "ad close\n"
                              "print Ads.showing\n");
    const auto r = RunApp("--script " + script.string() + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    using Monetization::AdBuildSettings;
    const std::string secrets[] = {
        std::string(AdBuildSettings::kAppKey), std::string(AdBuildSettings::kBannerId),
        std::string(AdBuildSettings::kInterstitialId), std::string(AdBuildSettings::kRewardedId)};
    std::vector<std::pair<std::string, std::string>> texts{{"output", r.output}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path / "data")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        texts.emplace_back(entry.path().string(), whole.str());
    }
    ASSERT_GE(texts.size(), 3u) << "the log and the save were written";
    for (const auto& [where, text] : texts)
        for (const std::string& secret : secrets) {
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds an ad credential";
        }
}

// The same seed and settings give the same run, line for line.
TEST_F(AdsRun, TwoRunsWithTheSameSeedPrintTheSame) {
    const auto script = Write("s.txt",
                              "wait-until Ads.showing == interstitial 130\n"
                              "print Time.time\n"
                              "print Journey.report\n"
                              "ad close\n"
                              "print Journey.level\n");
    std::string outputs[2];
    for (int run = 0; run < 2; ++run) {
        const auto r = RunApp("--script " + script.string() + " --data-dir " +
                              (scratch.path / ("d" + std::to_string(run))).string());
        ASSERT_EQ(r.status, 0) << r.output;
        // The data folder's name differs; everything after the banner line must match.
        outputs[run] = r.output.substr(r.output.find('\n'));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0].find("Time.time = 124.083"), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("Journey.report = Journey_2_Completed"), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("Journey.level = 3"), std::string::npos) << outputs[0];
}

}  // namespace
}  // namespace Halcyra::Level
