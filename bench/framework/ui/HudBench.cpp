#include <benchmark/benchmark.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/core/ObjectPooler.h"
#include "framework/ui/CurrencyUI.h"
#include "game/player/VariableJoystick.h"
#include "game/tutorial/FtueUI.h"
#include "level/HudBuilder.h"

// The hotel's full HUD (counter, level label, gear, overlay with the animated hand, joystick
// graphic, the settings panel) as the app runs it: one world frame of the HUD's own
// updates, routines and tweens, then the whole draw list.
namespace {

using Engine::GameObject;

struct HudWorld {
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Engine::InputInjector inject{Engine::Input::For(world)};
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world);
    Engine::UIDrawList list;

    HudWorld() {
        // The scene has no no-ads offer, which the HUD reports once per load.
        Engine::Log::SetConsoleEnabled(false);
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(540, 1170);
        world.RegisterScene("Hud", [](Engine::Scene&) {
            GameObject::Create("ObjectPooler")->AddComponent<Zember::Ostrin::ObjectPooler>();
            auto* joystick =
                GameObject::Create("Joystick")->AddComponent<Halcyra::GamePlay::VariableJoystick>();
            joystick->joystickType = Halcyra::GamePlay::JoystickType::Floating;
            joystick->settings.restPosition = {270, 250};
            Halcyra::Level::BuildHud(*GameObject::Create("UISystems"));
        });
        world.LoadScene("Hud");
        if (auto font = Engine::Font::DefaultBold())
            ui.SetTextMeasurer(std::make_shared<Engine::FontTextMeasurer>(font));
        world.Step();
        if (auto* hints = Halcyra::Tutorial::FtueUI::Instance()) hints->JoystickFtue(true);
    }
    ~HudWorld() {
        Engine::Screen::ResetSize();
        Engine::Log::SetConsoleEnabled(true);
    }

    void Frame() {
        world.Step();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
};

// Waiting for the first touch: the hand walks its path over the overlay.
void BM_HudFrameStartOverlay(benchmark::State& state) {
    HudWorld hud;
    for (auto _ : state) hud.Frame();
    state.counters["commands"] = static_cast<double>(hud.list.commands.size());
}
BENCHMARK(BM_HudFrameStartOverlay)->Unit(benchmark::kMicrosecond);

// Playing while money arrives every frame: the counter's routine, the icon bounce and a
// new money text to lay out (auto-size) each frame, with the joystick held and drawn.
void BM_HudFrameMoneyArriving(benchmark::State& state) {
    HudWorld hud;
    hud.ui.Press("UISystems/InGameUI/TapToStart");
    hud.inject.TouchDown(0, {200, 300});
    hud.world.Step();
    auto* counter = Zember::Ostrin::UI::Currency::CurrencyUI::Instance();
    int frame = 0;
    for (auto _ : state) {
        counter->AddMoney(7);
        hud.inject.TouchMove(0, {200.0f + static_cast<float>(frame++ % 60), 320});
        hud.Frame();
    }
    state.counters["commands"] = static_cast<double>(hud.list.commands.size());
}
BENCHMARK(BM_HudFrameMoneyArriving)->Unit(benchmark::kMicrosecond);

// The settings panel open over the HUD, its switch sliding.
void BM_HudFrameSettingsOpen(benchmark::State& state) {
    HudWorld hud;
    hud.ui.Press("UISystems/SettingsButton");
    hud.world.RunFor(0.5);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) hud.ui.Press("UISystems/SettingsPanel/JoystickToggle");
        hud.Frame();
    }
    state.counters["commands"] = static_cast<double>(hud.list.commands.size());
}
BENCHMARK(BM_HudFrameSettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
