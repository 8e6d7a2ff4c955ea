#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/persistence/SaveManager.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Testing {

/// The shipped hotel, built the way the game builds it, in a world of its own stepped at 60 Hz.
/// `level` is the shipped level file; a test may change it before `Open`. Preferences, economy
/// values, advert and remote-configuration state start as in a fresh process: the test runner
/// resets every process-wide state around each test, so a fixture sets none of it up by hand.
class HotelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = Level::LevelFileLoader::LoadFile(Level::HotelLevel::DefaultPath());
        ASSERT_TRUE(loaded) << loaded.error();
        level = std::move(loaded.value());
    }
    /// `level` read from `document` instead (a test's own variant of the hotel).
    void UseDocument(const nlohmann::json& document) {
        auto loaded = Level::LevelFileLoader::FromJson(document);
        ASSERT_TRUE(loaded) << loaded.error();
        level = std::move(loaded.value());
    }

    /// Installs `level` as the current one, builds the "Hotel" scene (the save manager first,
    /// as in the game, so that every savable the builders make loads its state; then `build`)
    /// and steps `frames` frames.
    void Open(const std::function<void()>& build, int frames = 1) {
        Level::HotelLevel::Use(std::make_shared<const Level::LevelFile>(level));
        world.RegisterScene("Hotel", [build](Engine::Scene&) {
            Engine::GameObject::Create("SaveManager")
                ->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
            build();
        });
        world.LoadScene("Hotel");
        world.RunFrames(frames);
    }

    Level::LevelFile level;
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
};

}  // namespace Halcyra::Testing
