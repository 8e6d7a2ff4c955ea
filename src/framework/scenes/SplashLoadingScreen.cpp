/*
 * Builds the splash screen's UI in code and animates it. Build completes the canvas, adds the
 * screen component and runs Setup before creating the icon and title, because both need the
 * configured name; the label and the glint are handed to the component at the end. Awake starts
 * two endless, independent routines: CycleText changes loadingText and SweepIcon changes
 * progression, and each then redraws through ShowText or ShowProgression. Those two do nothing
 * while their target is missing.
 */
#include "framework/scenes/SplashLoadingScreen.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/BetterWaitForSeconds.h"
#include "framework/scenes/GameConfigsSO.h"

namespace Zember::Ostrin::SceneManagement {

namespace {

using Engine::RectTransform;
using Engine::Vector2;

RectTransform* Element(Engine::Transform* parent, const char* name, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    auto* rt = Engine::GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // With both anchors on one point the element does not stretch with its parent, so sizeDelta is
    // its actual size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Engine::UIImage* Paint(RectTransform* rt, Engine::Color color, float radius) {
    auto* image = rt->gameObject()->AddComponent<Engine::UIImage>();
    image->color = color;
    image->cornerRadius = radius;
    // Decoration only, so it must not catch taps.
    image->raycastTarget = false;
    return image;
}

Engine::Text* Label(RectTransform* rt, const std::string& text, float size, Engine::Color color) {
    auto* label = rt->gameObject()->AddComponent<Engine::Text>();
    label->setText(text);
    label->font = SplashLoadingScreen::kFont;
    label->fontSize = size;
    label->fontSizeMax = size;
    // Long text shrinks to fit, down to 40% of the wanted size: a title of 170 can go down to 68.
    label->fontSizeMin = size * 0.4f;
    label->autoSize = true;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

}  // namespace

SplashLoadingScreen* SplashLoadingScreen::Build(Engine::GameObject& canvas) {
    // Only missing components are added, so a canvas that already has them keeps its own settings.
    if (!canvas.GetComponent<RectTransform>()) canvas.AddComponent<RectTransform>();
    if (!canvas.GetComponent<Engine::CanvasScaler>()) canvas.AddComponent<Engine::CanvasScaler>();
    if (!canvas.GetComponent<Engine::Canvas>()) canvas.AddComponent<Engine::Canvas>();

    auto* background =
        Engine::GameObject::Create("Background", canvas.transform())->AddComponent<RectTransform>();
    background->StretchToParent();
    Paint(background, Engine::Color{1, 1, 1, 1}, 0)->cornerColors =
        Engine::ImageCornerColors{kBackgroundTop, kBackgroundBottom, kBackgroundTop, kBackgroundBottom};

    auto* root =
        Engine::GameObject::Create("LoadingScreen", canvas.transform())->AddComponent<RectTransform>();
    root->StretchToParent();
    auto* screen = root->gameObject()->AddComponent<SplashLoadingScreen>();
    screen->Setup();

    // The app icon: a rounded tile with a drop shadow, the initial in the middle and a glint
    // that the progression sweeps across.
    const float size = screen->iconSize;
    RectTransform* shadow = Element(root->transform(), "IconShadow", {0.5f, 0.62f}, {0, -18}, {size, size});
    Paint(shadow, Engine::Color{0.35f, 0.12f, 0.10f, 0.25f}, size * 0.22f);
    RectTransform* icon = Element(root->transform(), "GameIcon", {0.5f, 0.62f}, {}, {size, size});
    Paint(icon, kIcon, size * 0.22f);
    RectTransform* shine =
        Element(icon->transform(), "Shine", {0.0f, 0.5f}, {}, {size * 0.12f, size * 0.78f});
    Paint(shine, Engine::Color{1, 1, 1, 0.35f}, size * 0.06f);
    RectTransform* initial = Element(icon->transform(), "Initial", {0.5f, 0.5f}, {}, {size, size});
    // The built-in name steps in when the configuration is missing or has no product name. The
    // conditional makes a temporary string, which this reference keeps alive until Build returns.
    const std::string& name = screen->gameNameText.empty() ? std::string("HALCYRA") : screen->gameNameText;
    Label(initial, name.substr(0, 1), size * 0.62f, Engine::Color{1, 1, 1, 1});

    RectTransform* title =
        Element(root->transform(), "GameName", {0.5f, 0.62f}, {0, -size * 0.5f - 190}, {1000, 220});
    Label(title, name, 170, kInk);
    RectTransform* loading = Element(root->transform(), "LoadingText", {0.5f, 0.18f}, {}, {800, 120});
    screen->loadingLabel = Label(loading, screen->loadingText, 80, kInk);
    screen->iconShine = shine;
    return screen;
}

void SplashLoadingScreen::Awake() {
    loadingTextArray = {"LOADING.", "LOADING..", "LOADING...", "LOADING"};
    currentIndex = 0;
    loadingText = loadingTextArray[0];
    ShowText();
    ShowProgression();
    StartRoutine(CycleText());
    StartRoutine(SweepIcon());
}

void SplashLoadingScreen::ShowText() {
    if (Engine::Text* label = loadingLabel.get()) label->setText(loadingText);
}

// The two sweeps have separate ranges (1 -> 3 and -0.5 -> 0.5); each carries the glint once
// from the tile's left edge to its right one.
void SplashLoadingScreen::ShowProgression() {
    RectTransform* shine = iconShine.get();
    if (!shine) return;
    // Brings both ranges to 0..1: 2 on the high sweep gives (2 - 1) / 2 = 0.5, and 0 on the low
    // one gives 0 + 0.5 = 0.5.
    const float t = progression >= 1.0f ? (progression - 1.0f) / 2.0f : progression + 0.5f;
    const float travel = iconSize - shine->sizeDelta.x;
    // The glint's own width is left out of the travel so that it stays inside the tile. With a
    // width of 0.12 of the icon, x runs from 0.06 to 0.94 of the icon size. The clamp holds it
    // there even if the curve overshoots.
    shine->anchoredPosition = Vector2{shine->sizeDelta.x * 0.5f + std::clamp(t, 0.0f, 1.0f) * travel, 0.0f};
}

Engine::Routine SplashLoadingScreen::CycleText() {
    while (true) {
        co_await BetterWaitForSeconds::Wait(kTextPeriod);
        // Awake has already shown entry 0, so the first change shows entry 1; after entry 3, (3 +
        // 1) % 4 returns to 0.
        currentIndex = (currentIndex + 1) % static_cast<int>(loadingTextArray.size());
        loadingText = loadingTextArray[static_cast<std::size_t>(currentIndex)];
        ShowText();
    }
}

// Without a curve the sweep is linear.
float SplashLoadingScreen::Curve(float t) const {
    return animationCurve ? animationCurve(t) : t;
}

Engine::Routine SplashLoadingScreen::SweepIcon() {
    bool highSweep = true;
    while (true) {
        const float from = highSweep ? 1.0f : -0.5f;
        const float to = highSweep ? 3.0f : 0.5f;
        progression = from;
        ShowProgression();
        // The glint rests at its start position for this delay before every sweep. It also keeps
        // the outer loop waiting when the duration is zero and the inner loop is skipped.
        co_await Engine::WaitForSeconds{kIconDelay};
        float elapsed = 0.0f;
        while (elapsed < duration) {
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::deltaTime();
            // The last frame usually overshoots the duration; capping at 1 keeps the curve's input
            // in range.
            const float t = std::min(elapsed / duration, 1.0f);
            progression = from + (to - from) * Curve(t);
            ShowProgression();
        }
        // A zero duration jumps straight to the end value.
        progression = from + (to - from) * Curve(1.0f);
        ShowProgression();
        highSweep = !highSweep;
    }
}

// On failure the fields stay as they were and Build carries on with its fallback name.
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
