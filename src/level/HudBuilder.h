#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIBuild.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::Level {

/// Colours and names of the HUD, shared with the tests that look at it.
struct HudLook {
    /// Font of every HUD label; the renderer maps it to DejaVu Sans Bold.
    static constexpr const char* kFont = Engine::UIBuild::kBoldFont;
    static constexpr Engine::Color ink{0.12f, 0.16f, 0.30f, 1.0f};       ///< Dark navy text.
    static constexpr Engine::Color counter{1.0f, 1.0f, 1.0f, 0.96f};     ///< Money counter pill.
    static constexpr Engine::Color money{0.20f, 0.76f, 0.36f, 1.0f};     ///< Money icon green.
    static constexpr Engine::Color gear{1.0f, 0.60f, 0.12f, 1.0f};       ///< Gear button orange.
    static constexpr Engine::Color card{1.0f, 1.0f, 1.0f, 1.0f};         ///< Panel cards.
    static constexpr Engine::Color row{0.92f, 0.95f, 0.99f, 1.0f};       ///< Settings rows.
    static constexpr Engine::Color track{0.78f, 0.80f, 0.86f, 1.0f};     ///< Switch track (off).
    static constexpr Engine::Color on{0.22f, 0.78f, 0.42f, 1.0f};        ///< Switch fill (on).
    static constexpr Engine::Color restore{0.20f, 0.55f, 0.96f, 1.0f};   ///< Restore button blue.
    static constexpr Engine::Color noAds{0.62f, 0.36f, 0.92f, 1.0f};     ///< No-ads button purple.
    static constexpr Engine::Color close{0.95f, 0.34f, 0.36f, 1.0f};     ///< Close button red.
    static constexpr Engine::Color dim{0.05f, 0.07f, 0.15f, 0.55f};      ///< Behind panels.
    static constexpr Engine::Color overlay{0.05f, 0.07f, 0.15f, 0.28f};  ///< Tap-to-start veil.
    static constexpr Engine::Color label{0.12f, 0.16f, 0.30f, 0.86f};    ///< Level label pill.
    /// World labels (prices, plates) are drawn at full size this far from the camera and
    /// shrink with distance, so they keep to the thing they label (units).
    static constexpr float kWorldLabelDistance = 17.0f;
};

/// Where the HUD may draw. Sizes are canvas units (the canvas is 2436 units high).
struct HudSettings {
    /// Band at the top of the screen that holds nothing (a phone's notch and status bar:
    /// 44 points on a 812-point-high phone). [>= 0]
    float topSafeInset = 132.0f;
};

/// Builds the hotel's HUD under `uiSystems` (the scene's "UISystems" object): a screen-space
/// canvas with the phone scaler (2436 units high), and under it, by stable object paths
/// that scripts press ("UISystems/InGameUI/TapToStart", "UISystems/SettingsButton",
/// "UISystems/SettingsPanel/VibrationToggle" …):
///  - "JoystickGraphic": the joystick's base and handle;
///  - "InGameUI": the level label, the tap-to-start overlay, the hidden success and fail
///    panels and the (inactive) progress bar "Fillbar";
///  - "FtueUI": the tutorial hints, with the hand of "JoystickFtue" over the overlay;
///  - "SettingsButton" (the gear, top right) and "SettingsPanel" (closed);
///  - "CurrencyUI" (made here if the scene has none yet): the money counter at the top with
///    its icon and its text in "CurrencyUI/PlayerMoney".
/// Everything anchored to the top sits below `settings.topSafeInset`.
/// The root carries UIManager, PromptManager and SettingsUI. Build it before the scene is
/// activated: the components read their children when they are created.
void BuildHud(Engine::GameObject& uiSystems, const HudSettings& settings = {});

}  // namespace Halcyra::Level
