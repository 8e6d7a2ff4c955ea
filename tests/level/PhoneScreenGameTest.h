#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "level/GameScreenshotTest.h"
#include "level/GameSession.h"

namespace Halcyra::Level {

/// The shipped game opened headless on a fresh data folder (one per test), stepped past the
/// splash, with the screen at a phone's portrait size; for checks of what the camera frames,
/// worked out by projection, so no display is needed.
class PhoneScreenGameTest : public ::testing::Test {
public:
    static constexpr int kPhoneWidth = 540, kPhoneHeight = 1170;

protected:
    void SetUp() override {
        dir = TestDataDir();
        auto opened = OpenFreshGame(dir, log);
        ASSERT_TRUE(opened) << opened.error();
        session = std::move(opened.value());
        session->Begin();
        while (world().time() < 3.0) session->Step();
        Engine::Screen::SetSize(kPhoneWidth, kPhoneHeight);
    }
    void TearDown() override {
        if (session) session->Quit();
        session.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    Engine::World& world() { return session->world(); }

    std::filesystem::path dir;
    std::ostringstream log;
    std::unique_ptr<GameSession> session;
};

}  // namespace Halcyra::Level
