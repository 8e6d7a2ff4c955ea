/*
 * Runs the game binary without a window and judges it from outside, by its exit status, its
 * printed output and the files it leaves behind. Each test builds a command line around the
 * fixture's folder, passes it to RunApp and searches the captured text for progress lines. State
 * passes between runs only through the data folder, so a test chooses a fresh or a used start by
 * the folder it names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/AppRun.h"

namespace {

using RunResult = Halcyra::Testing::AppRun;
using Halcyra::Testing::RunApp;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture running in parallel don't share a
        // save.
        dir = std::filesystem::temp_directory_path() /
              ("halcyra-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run left, since an old save would change the starting money. The
        // folder is not created here, so a test that puts files in it must create it first.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HeadlessRun, SplashThenHotelWithTheFirstStartGrant) {
    const RunResult r = RunApp("--headless --seconds 3 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("-----> scene loaded: Splash"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("-----> scene loaded: GameScene1"), std::string::npos) << r.output;
    // Three game seconds at 60 steps each give frame 180.
    EXPECT_NE(r.output.find("t=3.00s frame=180 scenes=GameScene1 money=540 level=1"), std::string::npos)
        << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "halcyra.log"));
}

TEST_F(HeadlessRun, SameSeedSameOutput) {
    // Separate subfolders, or the second run would start from the first one's save.
    const RunResult a = RunApp("--headless --seconds 4 --seed 9 --data-dir " + dir.string() + "/a");
    const RunResult b = RunApp("--headless --seconds 4 --seed 9 --data-dir " + dir.string() + "/b");
    ASSERT_EQ(a.status, 0);
    // Cuts from the first ", data " up to its line's end. If that text is missing, erase gets npos
    // and throws, failing the test.
    auto strip = [](std::string s) {  // the data folder differs by design
        const auto at = s.find(", data ");
        const auto end = s.find('\n', at);
        return s.erase(at, end - at);
    };
    EXPECT_EQ(strip(a.output), strip(b.output));
}

TEST_F(HeadlessRun, RemoteConfigurationFileOverridesTheFirstBalance) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(dir / "cfg.json") << R"({"CustomRoomPrices": "0, 100, 50, 65, 100"})";
    const RunResult r = RunApp("--headless --seconds 3 --data-dir " + dir.string() + " --remote-config " +
                               (dir / "cfg.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("money=600"), std::string::npos) << r.output;  // 100 + 300 + 200
}

TEST_F(HeadlessRun, BadOptionsAndUnusableDataFolderExitWithTwo) {
    EXPECT_EQ(RunApp("--seconds nope").status, 2);
    std::filesystem::create_directories(dir);
    // A plain file where the game needs a directory.
    std::ofstream(dir / "file") << "x";
    const RunResult r = RunApp("--headless --seconds 1 --data-dir " + (dir / "file").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("cannot use data folder"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST_F(HeadlessRun, ASecondStartKeepsTheSaveAndGrantsNothing) {
    const std::string args = "--headless --seconds 3 --data-dir " + dir.string();
    ASSERT_EQ(RunApp(args).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
    const RunResult second = RunApp(args);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("scenes=GameScene1 money=540 level=1"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("money=740"), std::string::npos) << second.output;
}

TEST_F(HeadlessRun, ASaveFromANewerVersionIsRefusedAndKept) {
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "prefs.sqlite").string();
    // Needs the sqlite3 command-line tool; without it the status is not 0 and the test stops here.
    ASSERT_EQ(std::system(("sqlite3 " + db + " 'PRAGMA user_version=99; CREATE TABLE t(x);'").c_str()), 0);
    const auto before = std::filesystem::file_size(db);
    const RunResult r = RunApp("--headless --seconds 1 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("cannot open the save"), std::string::npos) << r.output;
    EXPECT_EQ(std::filesystem::file_size(db), before);
}

}  // namespace
