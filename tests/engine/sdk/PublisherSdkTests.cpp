#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"

namespace Engine {
namespace {

class PublisherSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        PublisherSdk::Reset();
        folder =
            std::filesystem::temp_directory_path() /
            ("halcyra_sdk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        PublisherSdk::Reset();
        std::filesystem::remove_all(folder);
    }
    static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path folder;
};

TEST_F(PublisherSdkTest, ReadyAfterTheDelayOfRealTimeAndWhileTheConditionHolds) {
    World world(std::make_unique<FixedStepClock>(0.1));
    EXPECT_FALSE(PublisherSdk::IsReady());
    world.RunFrames(4);
    EXPECT_FALSE(PublisherSdk::IsReady());
    world.RunFrames(1);  // 0.5 s
    EXPECT_TRUE(PublisherSdk::IsReady());

    bool settled = false;
    PublisherSdk::SetReadinessCondition([&] { return settled; });
    EXPECT_FALSE(PublisherSdk::IsReady());
    settled = true;
    EXPECT_TRUE(PublisherSdk::IsReady());

    PublisherSdk::SetReadinessCondition(nullptr);
    PublisherSdk::SetReadyDelay(10.0f);
    EXPECT_FALSE(PublisherSdk::IsReady());
    PublisherSdk::MarkReady();
    EXPECT_TRUE(PublisherSdk::IsReady());
}

TEST_F(PublisherSdkTest, TimeScaleDoesNotDelayReadiness) {
    World world(std::make_unique<FixedStepClock>(0.1));
    world.setTimeScale(0.0f);
    world.RunFrames(5);
    EXPECT_TRUE(PublisherSdk::IsReady());
}

TEST_F(PublisherSdkTest, ParamsKeepFirstUseOrderAndReplaceByName) {
    AnalyticsParams p;
    p.Set("b", 1).Set("a", "x").Set("b", 2.5);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p.entries()[0].name, "b");
    EXPECT_EQ(std::get<double>(p.entries()[0].value), 2.5);
    EXPECT_EQ(std::get<std::string>(*p.Find("a")), "x");
    EXPECT_FALSE(p.Has("c"));
}

TEST_F(PublisherSdkTest, CallsAreRecordedAndAppendedAsJsonLines) {
    PublisherSdk::SetDataFolder(folder);
    PublisherSdk::LogEvent("room_unlocked", 3,
                           AnalyticsParams().Set("floorNumber", 1).Set("roomType", "Room"));
    PublisherSdk::LevelStarted(4);
    PublisherSdk::LevelCompleted(3, AnalyticsParams().Set("score", 7));
    PublisherSdk::LevelFailed(4);

    const auto events = PublisherSdk::Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, AnalyticsEventKind::Named);
    EXPECT_EQ(events[0].name, "room_unlocked");
    EXPECT_EQ(events[2].kind, AnalyticsEventKind::LevelCompleted);
    EXPECT_EQ(std::get<int>(*events[2].params.Find("score")), 7);

    const auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["type"], "event");
    EXPECT_EQ(first["name"], "room_unlocked");
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["params"]["floorNumber"], 1);
    EXPECT_EQ(first["params"]["roomType"], "Room");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["type"], "level_started");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["score"], 7);
    EXPECT_TRUE(nlohmann::json::parse(lines[3])["params"].empty());

    PublisherSdk::ClearEvents();
    EXPECT_TRUE(PublisherSdk::Events().empty());
}

TEST_F(PublisherSdkTest, UnwritableFolderWarnsOnceAndKeepsEventsInMemory) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "blocker") << "a file where a folder is expected";
    PublisherSdk::SetDataFolder(folder / "blocker" / "data");
    LogCapture log;
    EXPECT_NO_THROW(PublisherSdk::LogEvent("a", 1));
    EXPECT_NO_THROW(PublisherSdk::LogEvent("b", 1));
    EXPECT_EQ(PublisherSdk::Events().size(), 2u);
    int warnings = 0;
    for (const auto& r : log.Records()) warnings += r.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PublisherSdkTest, MalformedTextDoesNotThrow) {
    AnalyticsEvent e{AnalyticsEventKind::Named, std::string("bad\xff"), 1, {}};
    std::string line;
    EXPECT_NO_THROW(line = PublisherSdk::ToJsonLine(e));
    EXPECT_TRUE(nlohmann::json::accept(line));
}

}  // namespace
}  // namespace Engine
