#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "level/GameSession.h"
#include "support/Screenshot.h"
#include "support/StandInLevel.h"

namespace Halcyra::Level {

/// The shipped game in `dataDir`, opened headless (on `levelFile` when given); the folder is
/// emptied first.
inline Engine::Result<std::unique_ptr<GameSession>> OpenFreshGame(
    const std::filesystem::path& dataDir, std::ostream& log, const std::filesystem::path& levelFile = {}) {
    std::filesystem::remove_all(dataDir);
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.levelFile = levelFile.string();
    return GameSession::Open(options, log);
}

/// A data folder of the running test's own, so that tests run side by side never share one.
inline std::filesystem::path TestDataDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("halcyra-shot-" + std::string(test->test_suite_name()) + "-" + test->name());
}

/// The shipped game opened headless on a fresh data folder (one per test) and stepped past
/// the splash, with the shared renderer to draw it. Skips without a display. A test of the
/// lobby's stand-in content sets `standInLobby` before SetUp.
class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::Gpu& gpu = Testing::SharedGpu();
        if (!gpu.renderer) GTEST_SKIP() << gpu.skipReason;
        renderer = gpu.renderer.get();
        dir = TestDataDir();
        std::filesystem::path levelFile;
        if (standInLobby)
            levelFile = Testing::WriteLevel(Testing::StandInLevelDocument(), dir.string() + "-level");
        auto opened = OpenFreshGame(dir, log, levelFile);
        ASSERT_TRUE(opened) << opened.error();
        session = std::move(opened.value());
        session->Begin();
        while (world().time() < 3.0) session->Step();
    }
    void TearDown() override {
        if (session) session->Quit();
        session.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        if (!dir.empty()) std::filesystem::remove_all(dir.string() + "-level");
    }

    Engine::World& world() { return session->world(); }
    /// Taps the start overlay away and lets half a second pass.
    void TapToStart() {
        ASSERT_TRUE(Engine::UIEventSystem::For(world()).Press("UISystems/InGameUI/TapToStart"));
        for (int i = 0; i < 30; ++i) session->Step();
    }
    /// The scene and the interface at the screen's size, as the app draws them.
    Engine::Image Frame() { return Testing::DrawFrame(*renderer, world(), list); }

    bool standInLobby = false;  ///< Open on the shipped level with the tests' stand-in lobby.
    Engine::Renderer* renderer = nullptr;
    Engine::UIDrawList list;  ///< The interface of the last Frame.
    std::filesystem::path dir;
    std::ostringstream log;
    std::unique_ptr<GameSession> session;
};

}  // namespace Halcyra::Level
