#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "support/AppRun.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Halcyra::Testing::ScratchFolder;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override {
        Log::SetLogFile({});
        Log::SetFileLevel(LogLevel::Info);
        Log::SetConsoleEnabled(true);
    }
    ScratchFolder scratch{"halcyra-log-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path file = scratch.path / "halcyra.log";
};

// Debug lines (one per haptic impulse) filled the file over a long session; they stay out unless asked.
TEST_F(LogFileTest, DebugLinesStayOutOfTheFileUnlessAsked) {
    ASSERT_TRUE(Log::SetLogFile(file));
    Log::Debug("impulse 1");
    Log::Info("zone opened");
    Log::SetFileLevel(LogLevel::Debug);
    Log::Debug("impulse 2");
    Log::SetLogFile({});
    const std::string text = Read(file);
    EXPECT_EQ(text.find("impulse 1"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] zone opened"), std::string::npos) << text;
    EXPECT_NE(text.find("[debug] impulse 2"), std::string::npos) << text;
}

// The file is rotated at its cap: never much more than twice the cap on disk, the newest lines in the
// file, the ones before them in ".1", nothing of a line split between the two.
TEST_F(LogFileTest, TheFileIsRotatedAtItsCapKeepingOneOlderFile) {
    constexpr std::uintmax_t kCap = 2000;
    ASSERT_TRUE(Log::SetLogFile(file, kCap));
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " of the session");
    Log::SetLogFile({});
    const fs::path older = scratch.path / "halcyra.log.1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LT(fs::file_size(file), kCap);
    EXPECT_LT(fs::file_size(older), kCap + 100);
    EXPECT_FALSE(fs::exists(scratch.path / "halcyra.log.2"));
    const std::string newest = Read(file), before = Read(older);
    EXPECT_NE(newest.find("line 199 of the session\n"), std::string::npos) << newest;
    EXPECT_EQ(newest.rfind("\n"), newest.size() - 1);
    // Each file holds whole lines in order; the older one ends right before the newer one starts.
    const auto firstNumber = [](const std::string& text) {
        const auto at = text.find("line ") + 5;
        return std::stoi(text.substr(at));
    };
    const auto lastNumber = [](const std::string& text) {
        const auto at = text.rfind("line ") + 5;
        return std::stoi(text.substr(at));
    };
    EXPECT_EQ(lastNumber(before) + 1, firstNumber(newest));
}

// A file left at the cap by an earlier run is rotated when it is opened, not appended to for ever.
TEST_F(LogFileTest, AFileAtItsCapIsRotatedWhenOpened) {
    std::ofstream(file) << std::string(3000, 'x') << '\n';
    ASSERT_TRUE(Log::SetLogFile(file, 2000));
    Log::Info("new run");
    Log::SetLogFile({});
    EXPECT_EQ(Read(file).find('x'), std::string::npos);
    EXPECT_NE(Read(file).find("new run"), std::string::npos);
    EXPECT_EQ(fs::file_size(scratch.path / "halcyra.log.1"), 3001u);
}

}  // namespace
}  // namespace Engine
