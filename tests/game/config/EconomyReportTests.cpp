#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/config/ConfigurableProductData.h"
#include "game/config/EconomyReport.h"

namespace Halcyra::RemoteSet {
namespace {

class EconomyReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("halcyra-economy-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    void TearDown() override { std::filesystem::remove(file_); }
    Engine::RemoteConfigServiceSettings FileSource(const std::string& json) {
        std::ofstream(file_) << json;
        Engine::RemoteConfigServiceSettings settings;
        settings.filePath = file_;
        return settings;
    }
    std::filesystem::path file_;
};

TEST_F(EconomyReportTest, BuiltInEconomyWithoutSource) {
    std::ostringstream out;
    EXPECT_EQ(EconomyReport::Print(out, {}), EconomyReport::kOk);
    const std::string text = out.str();
    EXPECT_NE(text.find("Source: none; built-in values"), std::string::npos);
    EXPECT_NE(text.find("  CustomRoomPrices                0, 40, 50, 65, 100\n"), std::string::npos);
    // The room price table of floors 2 to 7.
    EXPECT_NE(text.find("      2     137     220     275     330\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      7     575     920    1150    1380\n"), std::string::npos);
    // Floor-building prices by build order.
    EXPECT_NE(text.find("      2    3500    3500    3500    3500    3500\n"), std::string::npos);
    EXPECT_NE(text.find("  500, 600, 800, 1100, 1500, 2000, 2600, 3300, 4100, 5000\n"), std::string::npos);
    EXPECT_EQ(text.find("Ignored"), std::string::npos);
}

TEST_F(EconomyReportTest, OverrideShowsEffectiveTablesAndEveryIgnoredKey) {
    ConfigurableProductData::KingSuiteValue = 99;  // the report starts from the built-in values
    std::ostringstream out;
    const int status = EconomyReport::Print(out, FileSource(R"({
        "BaseRoomPrices": "100,200", "IsFloorPriceEqual": false, "SpaFloorPrices": "1,2,3",
        "DayDuration": "fast", "CustomRoomPrices": "1,,3", "RoomFloorPrices": "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,6",
        "HrRoomCost": 10
    })"));
    EXPECT_EQ(status, EconomyReport::kOk);
    const std::string text = out.str();
    EXPECT_NE(text.find("Source: file " + file_.string() + " (7 keys)"), std::string::npos) << text;
    EXPECT_NE(text.find("  KingSuiteValue                  20\n"), std::string::npos);
    EXPECT_NE(text.find("  HoneyMoonSuiteValue             20\n"), std::string::npos);
    EXPECT_NE(text.find("      2     220     220     275     330\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      2       5       3    2000    2000    2000\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("Ignored (4)\n"
                  "  \"CustomRoomPrices\": piece 2 of the list (\"\") is not a valid number; the table keeps "
                  "its values\n"
                  "  \"DayDuration\": \"fast\" is not a number in single-precision range; keeping 1.5\n"
                  "  \"RoomFloorPrices\": 25 entries set; 1 piece beyond the table's length ignored\n"
                  "  \"HrRoomCost\": not a key of this game's configuration\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Missing keys, defaults stored (41)"), std::string::npos);
}

TEST_F(EconomyReportTest, FailedSourcePrintsBuiltInTablesAndFails) {
    std::ostringstream out;
    EXPECT_EQ(EconomyReport::Print(out, FileSource("{\"a\": ")), EconomyReport::kSourceFailed);
    EXPECT_NE(out.str().find("Source: file " + file_.string() + " FAILED: file " + file_.string() +
                             ": invalid JSON"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("      2     137     220     275     330\n"), std::string::npos);
}

TEST_F(EconomyReportTest, FailedAddressIsShownWithoutCredentialsOrQuery) {
    Engine::RemoteConfigServiceSettings settings;
    settings.url = "http://user:PASSWORD@127.0.0.1:9/config.json?token=SECRET#frag";
    settings.timeoutSeconds = 2.0;
    std::ostringstream out;
    EXPECT_EQ(EconomyReport::Print(out, settings), EconomyReport::kSourceFailed);
    EXPECT_NE(out.str().find("Source: address http://127.0.0.1:9/config.json?... FAILED: "),
              std::string::npos)
        << out.str();
    for (const char* secret : {"user", "PASSWORD", "token", "SECRET", "frag"})
        EXPECT_EQ(out.str().find(secret), std::string::npos) << secret;
}

TEST_F(EconomyReportTest, CommandLineFormTakesTheArgumentOverTheGameSettings) {
    std::ostringstream out, err;
    EXPECT_EQ(EconomyReport::PrintForCommandLine(out, err, ""), EconomyReport::kOk);
    EXPECT_NE(out.str().find("Source: none"), std::string::npos);
    FileSource(R"({"KingSuiteValue": 31})");
    std::ostringstream out2;
    EXPECT_EQ(EconomyReport::PrintForCommandLine(out2, err, file_.string()), EconomyReport::kOk);
    EXPECT_NE(out2.str().find("  KingSuiteValue                  31\n"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace Halcyra::RemoteSet
