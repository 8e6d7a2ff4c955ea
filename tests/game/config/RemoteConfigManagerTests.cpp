/*
 * Checks how documents delivered by the process-wide config service reach the static product
 * values through a manager component living in a scene. Each test points the service at a source,
 * then loads the level and runs a fetch in one order or the other. The service, the loaded flag
 * and the product values are static state that outlives a scene, so the tests look at what a scene
 * reload or a second delivery does to them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/time/Clock.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/EconomyReport.h"
#include "game/config/RemoteConfigManager.h"

namespace Halcyra::RemoteSet {
namespace {

using Engine::RemoteConfigService;
using namespace std::chrono_literals;

// Drives the process-wide service the manager listens to, with a local file as source.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps the folders of tests running in parallel apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("halcyra-manager-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        RemoteConfigManager::OnRemoteConfigLoaded.Add(this, [this] { ++loadedNotifications_; });
    }
    void TearDown() override {
        // The event is static and the listener captures this, so it must go before the fixture is
        // destroyed.
        RemoteConfigManager::OnRemoteConfigLoaded.RemoveAllOf(this);
        RemoteConfigService::Instance().End();
        // The singleton would otherwise carry this test's file path into the next test.
        RemoteConfigService::Instance().Configure({});
        std::filesystem::remove_all(folder_);
    }

    // Only writes and configures; the fetch starts in Deliver(). The temporary stream closes at
    // the end of its statement, so the file is complete before the service learns its path.
    void ServeFile(const std::string& json) {
        const auto path = folder_ / "config.json";
        std::ofstream(path) << json;
        Engine::RemoteConfigServiceSettings settings;
        settings.filePath = path;
        RemoteConfigService::Instance().Configure(settings);
    }
    // Runs one whole fetch: Begin starts it, the wait blocks for up to five seconds, and Poll
    // raises the result on the test's thread. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    void Deliver() {
        RemoteConfigService& service = RemoteConfigService::Instance();
        service.Begin();
        ASSERT_TRUE(service.WaitForFetch(5s));
        service.Poll();
    }
    void LoadLevel() {
        world_.RegisterScene("Level", [](Engine::Scene&) {
            Engine::GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        });
        world_.LoadScene("Level");
    }

    Engine::World world_{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    std::filesystem::path folder_;
    int loadedNotifications_ = 0;
};

TEST_F(RemoteConfigManagerTest, AppliesWhenTheServiceDeliversAfterTheManagerWasCreated) {
    ServeFile(R"({"KingSuiteValue": 33})");
    LoadLevel();
    EXPECT_FALSE(RemoteConfigManager::isRemoteConfigLoaded);
    Deliver();
    EXPECT_TRUE(RemoteConfigManager::isRemoteConfigLoaded);
    EXPECT_EQ(loadedNotifications_, 1);
    EXPECT_EQ(ConfigurableProductData::KingSuiteValue, 33);
    // The document has no such key, yet the value is 20, not the 40 expected when nothing is
    // delivered: applying a document also changes keys it omits.
    EXPECT_EQ(ConfigurableProductData::HoneyMoonSuiteValue, 20);
    RemoteConfigService::Instance().Poll();  // the service raises once per run
    EXPECT_EQ(loadedNotifications_, 1);
}

TEST_F(RemoteConfigManagerTest, ManagerOfALaterSceneAppliesAnAlreadyDeliveredDocument) {
    ServeFile(R"({"KingSuiteValue": 34})");
    Deliver();  // during the splash, before the level scene exists
    // The flag follows the manager's applying, not the service's delivery.
    EXPECT_FALSE(RemoteConfigManager::isRemoteConfigLoaded);
    LoadLevel();
    EXPECT_TRUE(RemoteConfigManager::isRemoteConfigLoaded);
    EXPECT_EQ(loadedNotifications_, 1);
    EXPECT_EQ(ConfigurableProductData::KingSuiteValue, 34);
}

// Continue and Retry build the level scene again; a run-time change (a booking-price raise)
// must survive, and the document is announced once. A new delivery is applied again.
TEST_F(RemoteConfigManagerTest, EachDeliveryIsAppliedOnceWhateverTheSceneLoads) {
    ServeFile(R"({"KingSuiteValue": 35})");
    for (const bool deliverFirst : {true, false}) {
        SCOPED_TRACE(deliverFirst ? "delivered during the splash" : "delivered while the level runs");
        // The values are static, so the first pass would otherwise leave its 42 to the second.
        EconomyReport::ResetAllToBuiltIn();
        loadedNotifications_ = 0;
        RemoteConfigService::Instance().End();
        if (deliverFirst) Deliver();
        LoadLevel();
        if (!deliverFirst) Deliver();
        ASSERT_EQ(ConfigurableProductData::KingSuiteValue, 35);
        // 35 + 7 = 42; a reload that applied the document again would put back 35.
        ConfigurableProductData::KingSuiteValue += 7;
        for (int reload = 0; reload < 2; ++reload) {
            world_.RegisterScene("Other", [](Engine::Scene&) {});
            world_.LoadScene("Other");
            LoadLevel();
        }
        EXPECT_EQ(ConfigurableProductData::KingSuiteValue, 42);
        EXPECT_EQ(loadedNotifications_, 1);
    }
    RemoteConfigService::Instance().End();
    // The file is unchanged, but a new run counts as a new delivery: 42 returns to 35 and the
    // count goes from 1 to 2.
    Deliver();  // a new run's document
    EXPECT_EQ(ConfigurableProductData::KingSuiteValue, 35);
    EXPECT_EQ(loadedNotifications_, 2);
}

TEST_F(RemoteConfigManagerTest, WithoutSourceOrCacheNothingIsRaisedAndBuiltInValuesStay) {
    RemoteConfigService::Instance().Configure({});
    LoadLevel();
    Deliver();
    // Settled means the fetch has ended, even with nothing to deliver.
    EXPECT_TRUE(RemoteConfigService::Instance().IsSettled());
    EXPECT_FALSE(RemoteConfigManager::isRemoteConfigLoaded);
    EXPECT_EQ(loadedNotifications_, 0);
    EXPECT_EQ(ConfigurableProductData::HoneyMoonSuiteValue, 40);
}

TEST_F(RemoteConfigManagerTest, LeavesTheServiceWhenItsSceneGoes) {
    ServeFile("{}");
    LoadLevel();
    EXPECT_EQ(RemoteConfigService::Instance().OnConfigLoaded.ListenerCount(), 1u);
    world_.RegisterScene("Empty", [](Engine::Scene&) {});
    world_.LoadScene("Empty");
    EXPECT_EQ(RemoteConfigService::Instance().OnConfigLoaded.ListenerCount(), 0u);
    Deliver();
    EXPECT_FALSE(RemoteConfigManager::isRemoteConfigLoaded);
}

}  // namespace
}  // namespace Halcyra::RemoteSet
