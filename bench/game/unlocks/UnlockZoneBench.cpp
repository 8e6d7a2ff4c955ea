/*
 * Times a single call of the unlock zone's payment handler. The scene callback wires up managers,
 * a player with money, and a zone with one requirement, a fill bar, a text and its trigger, and
 * hands the zone and trigger out through captured pointers. One world step follows the load, then
 * each timed pass resets the amount paid, tops up the balance and calls the trigger directly.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/haptics/HapticManager.h"
#include "game/core/IUnlockable.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"

namespace {

using namespace Halcyra::GamePlay::UnlockSystem;
using Engine::GameObject;

// Both unlock hooks are empty and the price is the largest int, so the object adds no unlock work
// of its own.
struct PricedThing : Engine::Component, IUnlockable {
    void CoolUnlock() override {}
    void InstantUnlock() override {}
    int Price() const override { return std::numeric_limits<int>::max(); }
    std::string EventId() const override { return "BenchThing"; }
};

// One payment step of a zone that never fills (the largest price), with its canvas bar and
// text, the save of the zone's keys and the balance change through the money front.
void BM_PaymentStep(benchmark::State& state) {
    // The benchmark library may run this function several times with growing iteration counts, so
    // each run starts from empty preferences instead of the progress saved by the last.
    Engine::PlayerPrefs::DeleteAll();
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    UnlockableTrigger* trigger = nullptr;
    Unlockable* zone = nullptr;
    world.RegisterScene("Bench", [&](Engine::Scene&) {
        GameObject::Create("SaveManager")->AddComponent<Halcyra::SaveLoadSystem::SaveLoadCore::SaveManager>();
        GameObject::Create("HapticManager")->AddComponent<Zember::Ostrin::HapticManager>();
        GameObject* porter = GameObject::Create("Player");
        porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
        porter->AddComponent<Halcyra::GamePlay::Player>();
        GameObject* root = GameObject::Create("Zone");
        zone = root->AddComponent<Unlockable>();
        // One default requirement, the entry that paid refers to later; front() needs it to exist.
        zone->requirements.push_back({});
        root->AddComponent<PricedThing>();
        GameObject* canvas = GameObject::Create("Canvas", root->transform());
        zone->unlockableCanvas = canvas->AddComponent<Engine::Canvas>();
        zone->fillBars.push_back(
            GameObject::Create("Fill", canvas->transform())->AddComponent<Engine::UIImage>());
        zone->remainingTexts.push_back(
            GameObject::Create("Text", canvas->transform())->AddComponent<Engine::Text>());
        trigger = GameObject::Create("Trigger", root->transform())->AddComponent<UnlockableTrigger>();
        trigger->unlockable = zone;
    });
    world.LoadScene("Bench");
    world.Step();
    if (!zone || !trigger || zone->requirements.empty()) {
        state.SkipWithError("no zone");
        return;
    }
    // This reference points into the vector, so nothing may add or remove requirements while the
    // loop runs.
    Requirements& paid = zone->requirements.front();
    for (auto _ : state) {
        paid.Spent = 0;  // the zone never fills, however many steps run
        // The deposit is inside the timed loop, so its cost is part of the result.
        Zember::Ostrin::Economy::GameEconomy::AdjustPlayerMoney(1000000);
        trigger->HandleMoney();
    }
    // A step that silently paid nothing would measure nothing.
    if (paid.Spent != paid.SpendAmount || zone->IsUnlocked) state.SkipWithError("a step paid nothing");
    Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_PaymentStep);

}  // namespace
