/*
 * Starts the application with a script or level file, most of them written to a scratch folder,
 * then checks its exit status and output. Script() writes the file and returns the arguments,
 * RunApp runs them, and Name() gives the path that the script's messages begin with. Status 0
 * means the script passed or was skipped, 1 that an expectation or a wait-until failed, and 2 that
 * the script, the level file or the surroundings did not allow the run. Errors that show in the
 * text alone must come before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Window.h"
#include "level/hotel/HotelLevel.h"
#include "level/script/Script.h"
#include "support/AppRun.h"

namespace Halcyra::Level::Script {
namespace {

using Testing::RunApp;
using Testing::ScratchFolder;

// The scratch folder is named after the running test, so different tests running side by side do
// not share files.
class ScriptRun : public ::testing::Test {
protected:
    // Calls overwrite the same script.txt, so a script has to be run before the next one is
    // written. The temporary stream is closed at the end of its statement, which hands over the
    // whole text before the application opens the file. Runs started through here within one test
    // share the data folder.
    std::string Script(const std::string& text) {
        const auto file = scratch.path / "script.txt";
        std::ofstream(file) << text;
        return "--script " + file.string() + " --data-dir " + (scratch.path / "data").string();
    }
    std::string Name() const { return (scratch.path / "script.txt").string(); }
    ScratchFolder scratch{"halcyra-script-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(ScriptRun, PassingScriptPrintsFieldsAndExitsWithZero) {
    const auto r =
        RunApp(Script("wait-until Scene.active == GameScene1 5\n"
                      "frames 1\n"
                      "print GameEconomy.PlayerMoney\n"
                      "print \"Main Camera.Camera.visibleLayers\"\n"
                      "pref-set Greeting string \"hello there\"\n"
                      "pref-get Greeting string\n"
                      "expect GameEconomy.PlayerMoney >= 540\n"));
    EXPECT_EQ(r.status, 0) << r.output;
    // The newline in the searched text keeps 540 from matching the start of a longer number such
    // as 5400.
    EXPECT_NE(r.output.find("GameEconomy.PlayerMoney = 540\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Main Camera.Camera.visibleLayers = 0-6\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("pref Greeting = hello there\n"), std::string::npos) << r.output;
    // The game's own progress output stays.
    EXPECT_NE(r.output.find("t=1.00s frame=60 scenes=Splash"), std::string::npos) << r.output;
    // All seven lines count as commands; the two expectations are the wait-until and the expect.
    EXPECT_NE(r.output.find("7 commands, 2 expectations held"), std::string::npos) << r.output;
}

TEST_F(ScriptRun, FailedExpectationNamesItsLineAndExitsWithOne) {
    const auto r =
        RunApp(Script("wait 2.5\n"
                      "# the balance is 540 after the first start\n"
                      "expect GameEconomy.PlayerMoney > 1000\n"
                      "echo not reached\n"));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(Name() + ":3: expectation failed: GameEconomy.PlayerMoney is 540, wanted > 1000"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("not reached"), std::string::npos);
}

TEST_F(ScriptRun, WaitUntilTimesOutWithTheLastValueItSaw) {
    // The splash scene is still active after this one second, so the wait must run out. That
    // counts as a failed expectation, status 1, not as a script error.
    const auto r = RunApp(Script("frames 1\nwait-until Scene.active == GameScene1 1\n"));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(
        r.output.find(Name() +
                      ":2: wait-until timed out after 1 s: Scene.active is Splash, wanted == GameScene1"),
        std::string::npos)
        << r.output;
}

TEST_F(ScriptRun, ScriptErrorsExitWithTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The PlayerSpawn rows wait first, because the object has to exist for the check behind the
    // lookup to be reached. The release and hold-joystick rows are found while parsing, as the
    // finger is followed through the whole script.
    const Case cases[] = {
        // Parse errors stop before the game starts.
        {"wait 1\nfly 3\n", ":2: unknown command 'fly'"},
        // Unknown paths and values of the wrong kind stop where they are read.
        {"wait 2.5\nexpect Nobody.transform.position == 0 0 0\n",
         ":2: expect: 'Nobody.transform.position': no object 'Nobody'"},
        {"wait 2.5\nprint PlayerSpawn.Transform.speed\n",
         ":2: print: 'PlayerSpawn.Transform.speed': Transform has no field 'speed'"},
        {"wait 2.5\nexpect GameEconomy.PlayerMoney == lots\n",
         ":2: expect: GameEconomy.PlayerMoney: expected an integer, got 'lots'"},
        {"wait 2.5\nexpect Scene.active > A\n",
         ":2: expect: Scene.active: operator > needs an int or float field, this is a string"},
        {"release\n", ":1: release: no touch is down"},
        {"wait 2.5\ntouch 10 10\nhold-joystick 0 1 1\n",
         ":3: hold-joystick: the finger is down; release first"},
        {"wait 2.5\nwalk-to Nowhere\n", ":2: walk-to: no object 'Nowhere'"},
        {"wait 2.5\npress Nowhere\n", ":2: press: no object 'Nowhere'"},
        {"wait 2.5\npress PlayerSpawn\n",
         ":2: press: 'PlayerSpawn' cannot be pressed (inactive, not interactive or not interactable)"},
    };
    for (const Case& c : cases) {
        const auto r = RunApp(Script(c.script));
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        EXPECT_NE(r.output.find(Name() + c.message), std::string::npos) << c.script << r.output;
    }
}

// Values that used to end the process (an uncaught conversion error, exit 134) or hang it
// are script errors found before the game starts.
TEST_F(ScriptRun, NoValueEndsTheProcessOtherThanAsAScriptError) {
    for (const char* line :
         {"pref-set Speed float 1e39", "pref-set Speed float 1e-40", "pref-set Speed float 1e-50",
          "pref-set Count int 99999999999", "wait 1e300", "frames 2147483647", "hold-joystick 1 1 1e300",
          "wait-until Time.time > 1 1e300", "touch 1e300 1"}) {
        const auto r = RunApp(Script(std::string("wait 1\n") + line + "\n"));
        EXPECT_EQ(r.status, 2) << line << "\n" << r.output;
        EXPECT_NE(r.output.find(Name() + ":2: "), std::string::npos) << line << "\n" << r.output;
        EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << "refused before the game starts";
    }
    // Values close to the float limits still pass: 1.5e-38 is above the smallest normal magnitude,
    // about 1.18e-38, and 3e38 is below the largest, about 3.4e38.
    const auto kept = RunApp(Script("pref-set Speed float -1.5e-38\npref-set Top float 3e38\n"));
    EXPECT_EQ(kept.status, 0) << kept.output;
}

// What the whole script would do wrong is refused before the game starts: a run longer than a game
// day (each line within its own limit) and the finger's errors, wherever their line stands.
TEST_F(ScriptRun, WholeScriptErrorsAreFoundBeforeTheGameStarts) {
    std::string day;
    for (int i = 0; i < 25; ++i) day += "wait 3600\n";
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {day,
         ":25: the script could run past 86400 s of game time here (one game day, the most a script may "
         "take)"},
        {"wait 2.5\ntouch 10 10\nwait 1\ntouch 20 20\n",
         ":4: touch: the finger is already down; release first"},
        {"wait 2.5\ndrag 10 10\n", ":2: drag: no touch is down; touch first"},
    };
    for (const auto& c : cases) {
        const auto r = RunApp(Script(c.script));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(Name() + c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << r.output;
    }
}

// Only a regular file of at most 1 MiB is read as a script.
TEST_F(ScriptRun, AScriptMustBeASmallRegularFile) {
    const auto big = scratch.path / "big.txt";
    // The size is 7 bytes for the first line, 1048576 for the padding and 1 for the last newline,
    // 1048584 in all. The padding is a comment, so size is the one reason to refuse the file.
    std::ofstream(big) << "wait 1\n" << std::string(kMaxFileBytes, '#') << "\n";
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {scratch.path.string(), scratch.path.string() + ": not a regular file (a directory)"},
        {"/dev/zero", "/dev/zero: not a regular file (a device)"},
        {big.string(), big.string() + ": too large (1048584 bytes; the limit is 1 MiB)"},
        {(scratch.path / "none.txt").string(), (scratch.path / "none.txt").string() + ": cannot be opened"},
    };
    for (const Case& c : cases) {
        const auto r = RunApp("--script " + c.path + " --data-dir " + (scratch.path / "data").string());
        EXPECT_EQ(r.status, 2) << c.path << r.output;
        EXPECT_NE(r.output.find(c.error + "\n"), std::string::npos) << r.output;
    }
}

TEST_F(ScriptRun, UnmetRequirementSkipsTheRestAndSaysSo) {
    // The balance is 540, so the last line would fail with status 1 if it ran; status 0 shows that
    // it was skipped.
    const auto r = RunApp(Script("wait 2.2\nrequire Nobody\nexpect GameEconomy.PlayerMoney == 0\n"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(Name() + ":2: skipped: no object 'Nobody' in the scene"), std::string::npos)
        << r.output;
    // The counterpart: with both requirements met, the same false expectation is reached and
    // fails.
    const auto met =
        RunApp(Script("wait 2.2\nrequire PlayerSpawn\nrequire print\nexpect GameEconomy.PlayerMoney == 0\n"));
    EXPECT_EQ(met.status, 1) << met.output;
}

// With a display the frame is saved; without one the script says so instead of crashing.
TEST_F(ScriptRun, ScreenshotSavesThePictureOrNamesTheMissingDisplay) {
    const auto shot = scratch.path / "lobby.png";
    const auto r = RunApp(Script("wait 2.2\nscreenshot " + shot.string() + "\n"));
    if (Engine::Window::IsDisplayAvailable()) {
        EXPECT_EQ(r.status, 0) << r.output;
        ASSERT_TRUE(std::filesystem::exists(shot)) << r.output;
        // Rules out an empty or cut-off file; the picture itself is not compared.
        EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    } else {
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(Name() + ":2: screenshot: no display (run under xvfb-run)"),
                  std::string::npos)
            << r.output;
    }
}

TEST_F(ScriptRun, ABadLevelFileIsReportedAndExitsWithTwo) {
    std::ifstream in(HotelLevel::DefaultPath());
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    // The first storey's step count becomes a text.
    const std::string key = "\"steps\": ";
    const auto at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const auto digits = text.find_first_not_of("0123456789", at + key.size());
    ASSERT_GT(digits, at + key.size());
    // The closing quote goes in first: inserting the opening one earlier would move the digits'
    // end by one. A value of 12 becomes "12", valid JSON of the wrong type.
    text.insert(digits, "\"");
    text.insert(at + key.size(), "\"");
    const auto level = scratch.path / "bad.json";
    std::ofstream(level) << text;
    const std::string expected = level.string() + ": storeys[0].stair.steps: expected an integer";
    for (const std::string& mode : {std::string("--headless --seconds 1"), Script("wait 1\n")}) {
        const auto r =
            RunApp(mode + " --level " + level.string() + " --data-dir " + (scratch.path / "d").string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("halcyra: level file " + expected + "\n"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << r.output;
    }
    // Not a regular file: refused at once instead of read for ever (/dev/zero) or parsed.
    for (const std::string& path : {std::string("/dev/zero"), scratch.path.string()}) {
        const auto r =
            RunApp("--headless --seconds 1 --level " + path + " --data-dir " + (scratch.path / "d").string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("halcyra: level file " + path + ": not a regular file"), std::string::npos)
            << r.output;
    }
    const auto missing = RunApp("--headless --seconds 1 --level " + (scratch.path / "none.json").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("none.json: cannot be opened"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace Halcyra::Level::Script
