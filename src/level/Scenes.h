#pragma once

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Registered scene names; they match the built-in scene list's file names.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kHotelScene = "GameScene1";
/// The scene the app loads first.
inline constexpr const char* kFirstScene = kSplashScene;

/// Registers the builders of every scene of the game with `world`:
///  - "Splash": the game manager, the analytics manager (whose start-up routine loads the
///    current level at least 2 s later) and the loading screen;
///  - "Loading": the optional screen between scenes (empty for now);
///  - "GameScene1": the hotel: main camera, object pooler, save manager, HUD money counter
///    and the game controller.
/// Builders only create objects; they print nothing.
void RegisterScenes(Engine::World& world);

}  // namespace Halcyra::Level
