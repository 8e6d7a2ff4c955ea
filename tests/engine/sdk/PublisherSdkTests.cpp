#include <gtest/gtest.h>

#include <cmath>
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
        folder =
            std::filesystem::temp_directory_path() /
            ("halcyra_sdk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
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

TEST_F(PublisherSdkTest, CallsAreRecordedAndQueuedAsStampedRecords) {
    World world(std::make_unique<FixedStepClock>(0.5));
    world.RunFrames(3);
    PublisherSdk::SetDataFolder(folder);
    PublisherSdk::LogEvent("room_unlocked", 3,
                           AnalyticsParams().Set("floorNumber", 1).Set("roomType", "Room").Set("d", 2.5));
    PublisherSdk::LevelStarted(4);
    PublisherSdk::LevelCompleted(3, AnalyticsParams().Set("score", 7));
    PublisherSdk::LevelFailed(4);

    const auto events = PublisherSdk::Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, AnalyticsEventKind::Named);
    EXPECT_EQ(events[0].name, "room_unlocked");
    EXPECT_EQ(events[2].kind, AnalyticsEventKind::LevelCompleted);
    EXPECT_EQ(std::get<int>(*events[2].params.Find("score")), 7);
    EXPECT_EQ(PublisherSdk::CountOf("room_unlocked"), 1);

    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder / PublisherSdk::kQueueFolderName))
        for (const std::string& line : ReadLines(entry.path())) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["type"], "event");
    EXPECT_EQ(first["name"], "room_unlocked");
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["params"]["floorNumber"], 1);
    EXPECT_EQ(first["params"]["roomType"], "Room");
    EXPECT_EQ(first["params"]["d"], 2.5);
    EXPECT_EQ(first["seq"], 1);
    EXPECT_EQ(first["gameTime"], world.time());
    EXPECT_TRUE(first["wallTime"].is_number_integer());
    EXPECT_EQ(first["id"].get<std::string>().size(), 32u);
    EXPECT_EQ(first["session"].get<std::string>().size(), 32u);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["type"], "level_started");
    EXPECT_EQ(second["seq"], 2);
    EXPECT_EQ(second["session"], first["session"]);
    EXPECT_NE(second["id"], first["id"]);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["score"], 7);
    EXPECT_TRUE(nlohmann::json::parse(lines[3])["params"].empty());

    // A new session (a restart) numbers from 1 again under a new session id.
    PublisherSdk::SetDataFolder(folder);
    PublisherSdk::LogEvent("x", 1);
    const AnalyticsEvent last = PublisherSdk::Events().back();
    EXPECT_EQ(last.sequence, 1u);
    EXPECT_NE(last.session, first["session"].get<std::string>());

    PublisherSdk::ClearEvents();
    EXPECT_TRUE(PublisherSdk::Events().empty());
    EXPECT_EQ(PublisherSdk::CountOf("room_unlocked"), 0);
}

TEST_F(PublisherSdkTest, MemoryKeepsOnlyTheMostRecentCalls) {
    for (std::size_t i = 0; i < PublisherSdk::kRecentEvents + 10; ++i) PublisherSdk::LogEvent("e", 1);
    const auto events = PublisherSdk::Events();
    EXPECT_EQ(events.size(), PublisherSdk::kRecentEvents);
    EXPECT_EQ(events.front().sequence, 11u);
    EXPECT_EQ(PublisherSdk::CountOf("e"), static_cast<int>(PublisherSdk::kRecentEvents) + 10);
}

TEST_F(PublisherSdkTest, UnwritableFolderWarnsOnceAndKeepsEventsInMemory) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "blocker") << "a file where a folder is expected";
    LogCapture log;
    PublisherSdk::SetDataFolder(folder / "blocker" / "data");
    EXPECT_NO_THROW(PublisherSdk::LogEvent("a", 1));
    EXPECT_NO_THROW(PublisherSdk::LogEvent("b", 1));
    EXPECT_EQ(PublisherSdk::Events().size(), 2u);
    int warnings = 0;
    for (const auto& r : log.Records()) warnings += r.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PublisherSdkTest, MalformedTextDoesNotThrow) {
    // Cut sequences, stray continuation bytes, overlong and surrogate forms, controls, quotes.
    for (const std::string name : {"bad\xff", "cut\xe2\x82", "\x80lead", "\xc0\xafover", "\xed\xa0\x80sur",
                                   "ctl\x01\n\t", "q\"\\", "ok \xe2\x82\xac \xf0\x9f\x8f\xa8"}) {
        AnalyticsEvent e;
        e.name = name;
        e.params.Set(name, name);
        std::string line;
        EXPECT_NO_THROW(line = PublisherSdk::ToJsonLine(e));
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        if (name.rfind("ok", 0) == 0 || name.rfind("q", 0) == 0 || name.rfind("ctl", 0) == 0) {
            EXPECT_EQ(nlohmann::json::parse(line)["name"], name) << "valid text arrives unchanged";
        }
    }
    AnalyticsEvent odd;
    odd.params.Set("nan", std::nan("")).Set("big", 1e300).Set("neg", -7);
    const auto parsed = nlohmann::json::parse(PublisherSdk::ToJsonLine(odd));
    EXPECT_TRUE(parsed["params"]["nan"].is_null());
    EXPECT_EQ(parsed["params"]["big"], 1e300);
    EXPECT_EQ(parsed["params"]["neg"], -7);
}

}  // namespace
}  // namespace Engine
