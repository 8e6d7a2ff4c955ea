#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "framework/scenes/SplashLoadingScreen.h"
#include "support/AppRun.h"

// The game binary as the player starts it: how it steps, paces, draws and refuses.
namespace {

using Halcyra::Testing::AppRun;
using Halcyra::Testing::RunApp;
using Halcyra::Testing::ScratchFolder;
using Splash = Zember::Ostrin::SceneManagement::SplashLoadingScreen;

class AppShell : public ::testing::Test {
protected:
    std::string Data() const { return " --data-dir " + (scratch.path / "data").string(); }
    std::string File(const char* name) const { return (scratch.path / name).string(); }
    ScratchFolder scratch{"halcyra-shell-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

bool Near(Engine::Color a, Engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(AppShell, OptionsThatCouldNeverEndOrNeverShootExitWithTwoBeforeTheGameStarts) {
    const std::string script = File("s.txt");
    std::ofstream(script) << "wait 1\n";
    const char* cases[] = {
        "--headless --seconds 1e300",      "--headless --step 1e-9",
        "--headless --seconds 3 --step 0", "--headless --seconds 2 --screenshot x.png --at 5",
        "--script S --screenshot x.png",
    };
    for (std::string args : cases) {
        if (auto at = args.find(" S "); at != std::string::npos) args.replace(at + 1, 1, script);
        const AppRun r = RunApp(args + Data());
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << args << "\n" << r.output;
    }
}

// A screenshot that cannot be written is refused before the game starts: no folder is made for it
// (at the top of the file system, run as root) and a pipe never blocks the game.
TEST_F(AppShell, AScreenshotTargetThatCannotBeWrittenIsRefusedBeforeTheGameStarts) {
    ASSERT_EQ(::mkfifo(File("pipe.png").c_str(), 0644), 0);
    const struct {
        std::string target;
        const char* reason;
    } cases[] = {
        {File("missing") + "/shot.png", "does not exist"},
        {File("pipe.png"), "not a regular file"},
        {scratch.path.string(), "not a regular file"},
    };
    for (const auto& c : cases) {
        const AppRun r = RunApp("--headless --seconds 4 --screenshot " + c.target + Data());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("halcyra: --screenshot " + c.target + ": "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(File("missing")));
}

// Without a display and without --seconds a headless run keeps real time, prints a line
// every 10 game seconds and says once how to get a window or a fast run.
TEST_F(AppShell, OpenEndedHeadlessRunKeepsRealTimeAndSaysHowToGoFaster) {
    // Two seconds from the first scene, not from the launch: a loaded machine may take a second to start.
    const std::string out = File("out.txt");
    const AppRun r = RunApp("--headless" + Data() + " > " + out +
                            " 2>&1 & for i in $(seq 300); do grep -q 'scene loaded' " + out +
                            " && break; sleep 0.05; done; sleep 2; kill -INT $!; wait $!; cat " + out);
    const std::string hint = "halcyra: headless without --seconds runs at real-time pace";
    ASSERT_NE(r.output.find(hint), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(hint), r.output.rfind(hint)) << r.output;
    EXPECT_NE(r.output.find("--seconds N for a fast run"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("t=1.00s"), std::string::npos) << "one line per game second:\n" << r.output;
    EXPECT_NE(r.output.find("-----> stop requested, saving"), std::string::npos) << r.output;
    std::smatch quit;
    ASSERT_TRUE(std::regex_search(r.output, quit, std::regex("quit after ([0-9.]+) s"))) << r.output;
    EXPECT_LT(std::stod(quit[1]), 4.0) << "faster than real time:\n" << r.output;
    EXPECT_GT(std::stod(quit[1]), 1.0) << r.output;
}

// A window steps the game exactly as a headless run does (same frame at the same game
// time) and draws no more frames than the display shows.
TEST_F(AppShell, WindowStepsLikeHeadlessAndDrawsAtMostTheDisplayRate) {
    if (!Engine::Window::IsDisplayAvailable()) GTEST_SKIP() << "needs a display (xvfb-run)";
    const AppRun r = RunApp("--seconds 2" + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("t=1.00s frame=60 scenes=Splash"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("t=2.00s frame=120 scenes=Splash"), std::string::npos) << r.output;
    std::smatch drawn;
    ASSERT_TRUE(std::regex_search(r.output, drawn, std::regex("(\\d+) frames drawn in ([0-9.]+) s")))
        << r.output;
    const double rate = std::stod(drawn[1]) / std::stod(drawn[2]);
    EXPECT_LE(rate, 75.0) << r.output;
    EXPECT_GE(std::stod(drawn[2]), 1.5) << "two game seconds took real time:\n" << r.output;
}

TEST_F(AppShell, SplashShowsItsBackgroundIconTitleAndLoadingText) {
    if (!Engine::Window::IsDisplayAvailable()) GTEST_SKIP() << "needs a display (xvfb-run)";
    const std::string shot = File("splash.png");
    const AppRun r = RunApp("--headless --seconds 1.2 --screenshot " + shot + " --at 1" + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    auto image = Engine::Image::Load(shot);
    ASSERT_TRUE(image) << image.error();
    const int w = image.value().width, h = image.value().height;
    // Background at the top edge, the icon tile above the middle, the title and the text in ink.
    EXPECT_TRUE(Near(image.value().ColorAt(w / 2, 2), Splash::kBackgroundTop, 0.08f));
    EXPECT_TRUE(Near(image.value().ColorAt(w / 2 - w / 8, static_cast<int>(h * 0.38)), Splash::kIcon, 0.08f));
    auto inkIn = [&](int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) ink += Near(image.value().ColorAt(x, y), Splash::kInk, 0.1f) ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(static_cast<int>(h * 0.50), static_cast<int>(h * 0.57)), 2000) << "title";
    EXPECT_GT(inkIn(static_cast<int>(h * 0.79), static_cast<int>(h * 0.85)), 500) << "LOADING text";
}

// A script's screenshot is the frame the window shows: the same picture as the app's own
// screenshot of that game time, interface included.
TEST_F(AppShell, ScriptScreenshotIsTheFrameTheWindowShows) {
    if (!Engine::Window::IsDisplayAvailable()) GTEST_SKIP() << "needs a display (xvfb-run)";
    const std::string script = File("s.txt");
    std::ofstream(script) << "wait 2.5\nscreenshot " << File("script.png") << "\n";
    const AppRun s = RunApp("--script " + script + " --data-dir " + File("a"));
    ASSERT_EQ(s.status, 0) << s.output;
    const AppRun a = RunApp("--headless --seconds 2.5 --screenshot " + File("app.png") +
                            " --at 2.5 --data-dir " + File("b"));
    ASSERT_EQ(a.status, 0) << a.output;
    auto fromScript = Engine::Image::Load(File("script.png"));
    auto fromApp = Engine::Image::Load(File("app.png"));
    ASSERT_TRUE(fromScript && fromApp);
    ASSERT_EQ(fromScript.value().width, fromApp.value().width);
    ASSERT_EQ(fromScript.value().height, fromApp.value().height);
    long long differing = 0;
    for (int y = 0; y < fromApp.value().height; ++y)
        for (int x = 0; x < fromApp.value().width; ++x)
            differing += Near(fromScript.value().ColorAt(x, y), fromApp.value().ColorAt(x, y), 0.02f) ? 0 : 1;
    EXPECT_LT(differing, 50) << "pixels differ";
}

// `make run` builds the game only, not the tests and benchmarks.
TEST(MakeRun, BuildsOnlyTheGame) {
    const std::string root = std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR).parent_path().string();
    const AppRun r = Halcyra::Testing::RunCommand("make -n -C " + root + " run");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--target halcyra_app"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("cmake --build --preset dev\n"), std::string::npos) << r.output;
}

}  // namespace
