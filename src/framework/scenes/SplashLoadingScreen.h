#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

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

    /// Shows "LOADING." and starts both animations.
    void Awake() override;
    /// Editor-side set-up: copies the icon and the upper-cased product name from the build
    /// information ("GameConfigs"). Nothing calls it while the game runs.
    void Setup();

private:
    Engine::Routine CycleText();
    Engine::Routine SweepIcon();
    float Curve(float t) const;
};

}  // namespace Zember::Ostrin::SceneManagement
