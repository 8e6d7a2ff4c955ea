#include "framework/scenes/SplashLoadingScreen.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/BetterWaitForSeconds.h"
#include "framework/scenes/GameConfigsSO.h"

namespace Zember::Ostrin::SceneManagement {

void SplashLoadingScreen::Awake() {
    loadingTextArray = {"LOADING.", "LOADING..", "LOADING...", "LOADING"};
    currentIndex = 0;
    loadingText = loadingTextArray[0];
    StartRoutine(CycleText());
    StartRoutine(SweepIcon());
}

Engine::Routine SplashLoadingScreen::CycleText() {
    while (true) {
        co_await BetterWaitForSeconds::Wait(kTextPeriod);
        currentIndex = (currentIndex + 1) % static_cast<int>(loadingTextArray.size());
        loadingText = loadingTextArray[static_cast<std::size_t>(currentIndex)];
    }
}

float SplashLoadingScreen::Curve(float t) const {
    return animationCurve ? animationCurve(t) : t;
}

Engine::Routine SplashLoadingScreen::SweepIcon() {
    bool highSweep = true;
    while (true) {
        const float from = highSweep ? 1.0f : -0.5f;
        const float to = highSweep ? 3.0f : 0.5f;
        progression = from;
        co_await Engine::WaitForSeconds{kIconDelay};
        float elapsed = 0.0f;
        while (elapsed < duration) {
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::deltaTime();
            const float t = std::min(elapsed / duration, 1.0f);
            progression = from + (to - from) * Curve(t);
        }
        // A zero duration jumps straight to the end value.
        progression = from + (to - from) * Curve(1.0f);
        highSweep = !highSweep;
    }
}

void SplashLoadingScreen::Setup() {
    auto configs = GameConfigsSO::Load();
    if (!configs) {
        Engine::Log::Error("GameConfigs missing: " + configs.error(), this);
        return;
    }
    gameIcon = configs.value().icon;
    gameNameText = configs.value().productName;
    std::transform(gameNameText.begin(), gameNameText.end(), gameNameText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

}  // namespace Zember::Ostrin::SceneManagement
