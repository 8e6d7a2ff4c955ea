#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Zember::Ostrin::SceneManagement {

/// The splash scene's loading screen: a "LOADING" text whose dots cycle, and the game
/// icon's "_Progression" sweep. Both run for as long as the screen exists.
class SplashLoadingScreen : public Engine::Component {
public:
    static constexpr float kTextPeriod = 0.5f;  ///< Game time between text changes (s).
    static constexpr float kIconDelay = 0.5f;   ///< Pause before each icon sweep (s).

    /// The four texts, set when the screen is created.
    std::array<std::string, 4> loadingTextArray;
    int currentIndex = 0;  ///< Index of the text shown. [0, 3]
    /// What the loading text shows; the HUD text binds to it once the UI exists.
    std::string loadingText;

    /// The icon material's "_Progression": 1 -> 3, then -0.5 -> 0.5, alternating.
    float progression = 1.0f;
    float duration = 1.5f;  ///< Length of one sweep (s of game time). [>= 0]
    /// Shape of a sweep: eased fraction for the fraction of time, both in [0, 1]. Empty
    /// means linear. Stand-in for the engine's animation curve.
    std::function<float(float)> animationCurve;

    /// Filled by Setup() from the build information.
    std::string gameIcon;      ///< Asset path of the icon shown.
    std::string gameNameText;  ///< Product name in capitals.

    /// What the screen draws into; empty handles are skipped (a screen without a view).
    Engine::Handle<Engine::Text> loadingLabel;
    Engine::Handle<Engine::RectTransform> iconShine;  ///< Glint that sweeps with the progression.
    float iconSize = 360.0f;                          ///< Width of the icon tile (canvas units).

    /// Look of the splash, shared with the tests that look at it.
    static constexpr const char* kFont = "DejaVuSans-Bold";
    static constexpr Engine::Color kBackgroundTop{1.0f, 0.80f, 0.56f, 1.0f};      ///< Warm peach.
    static constexpr Engine::Color kBackgroundBottom{0.98f, 0.55f, 0.52f, 1.0f};  ///< Coral.
    static constexpr Engine::Color kIcon{0.24f, 0.36f, 0.78f, 1.0f};              ///< Uniform blue tile.
    static constexpr Engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};                  ///< Title and texts.

    /// Builds the splash screen's view under `canvas` (made a screen-space canvas): the
    /// gradient background, the icon tile with its glint, the game's title and the loading
    /// text, and the "LoadingScreen" object carrying this component, set up from the build
    /// information. Build it before the scene is activated.
    static SplashLoadingScreen* Build(Engine::GameObject& canvas);

    /// Shows "LOADING." and starts both animations.
    void Awake() override;
    /// Editor-side set-up: copies the icon and the upper-cased product name from the build
    /// information ("GameConfigs"). Nothing calls it while the game runs.
    void Setup();

private:
    void ShowText();
    void ShowProgression();
    Engine::Routine CycleText();
    Engine::Routine SweepIcon();
    float Curve(float t) const;
};

}  // namespace Zember::Ostrin::SceneManagement
