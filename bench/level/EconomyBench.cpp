#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/ui/CurrencyUI.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductStack.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/FloorManager.h"
#include "game/player/Player.h"
#include "level/HudBuilder.h"
#include "level/PorterBuilder.h"
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"
#include "level/hotel/MoneyPileBuilder.h"

namespace {

using namespace Halcyra::Level;
using Halcyra::GamePlay::MoneyDropZone;
using Halcyra::GamePlay::MoneyManager;
using Halcyra::GamePlay::ProductStack;

constexpr int kPiles = 20;
constexpr int kCounters = 100;

// A headless frame of the hotel (structure, HUD, joystick, porter) with, for arg 1, the
// economy at full load: 20 money piles, four new bundles a frame and one pile collected
// every half second (60 to 80 bundles always in flight to the porter, 900 of the 1,200
// places on the piles taken), 100 counter stacks of 12 suitcases and the porter's carry
// stack full. Arg 0 is the same hotel without them.
void BM_EconomyFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::PlayerPrefs::DeleteAll();
    auto loaded = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    LevelFile level = loaded.value();
    level.moneyPiles.piles.clear();  // the tip jar would tip on its own
    const bool loadedEconomy = state.range(0) != 0;
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    std::vector<MoneyDropZone*> piles;
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        // The HUD and joystick as the hotel scene has them: without them every credit and
        // every porter frame would search the scene for the missing manager.
        Engine::GameObject* hud = Engine::GameObject::Create("UISystems");
        Engine::GameObject* currency = Engine::GameObject::Create("CurrencyUI", hud->transform());
        Engine::GameObject::Create("PlayerMoney", currency->transform());
        currency->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
        BuildHud(*hud);
        const HotelFrame hotel = BuildHotelStructure(world, level);
        BuildJoystick();
        Engine::GameObject* porter = BuildPorter(level.lobby.playerSpawn.position);
        if (!loadedEconomy) return;
        level.carry.counterFill = 12;
        // No guests: the counter keeps its stand-in supply.
        KeepCounterFilled(BuildCarry(world, level, hotel.lobby, *porter), level.carry);
        BuildMoneyPiles(world, level, hotel, *BuildMoneyManager(world, level));
        Engine::GameObject* lobby = hotel.storeys.front().root.get();
        for (int i = 0; i < kPiles; ++i) {
            LevelMoneyPile pile;
            pile.name = "Pile " + std::to_string(i);
            pile.point.position = {static_cast<float>(i % 5) * 3 - 6, 0, static_cast<float>(i / 5) * 3 - 6};
            piles.push_back(MakeMoneyPile(*lobby, pile, level.moneyPiles,
                                          Halcyra::GamePlay::FloorSystem::StoreyLayers::LayerOf(0)));
        }
    });
    world.LoadScene("Hotel");
    world.RunFrames(5);
    Halcyra::GamePlay::FloorSystem::Floor* floor = nullptr;
    if (loadedEconomy) {
        floor = Halcyra::GamePlay::FloorSystem::FloorManager::Instance()->GetFloor(0);
        MoneyManager* money = MoneyManager::Instance();
        for (MoneyDropZone* pile : piles)
            for (int b = 0; b < 60; ++b) money->ProduceMoney(pile, 6, floor, 10);
        // 99 more counters like the reception's, each filled with 12 suitcases.
        ProductStack* reception =
            world.Find("Storey 0/Lobby/Reception Counter/Luggage Stack")->GetComponent<ProductStack>();
        for (int s = 1; s < kCounters; ++s) {
            auto* counter = Engine::GameObject::Create("Counter " + std::to_string(s));
            counter->transform()->setPosition(
                {static_cast<float>(s % 10) * 4, 0, static_cast<float>(s / 10) * 4});
            auto* stack = counter->AddComponent<ProductStack>();
            stack->productData = reception->productData;
            stack->stackLimitX = 3;
            stack->stackLimitY = 4;
            stack->Add(12);
        }
        auto* carry = Halcyra::GamePlay::Player::Instance()->LimitedMultiTypeStack();
        while (!carry->IsFull()) {
            auto* bag = world.Instantiate(*reception->productData->productTemplate.get())
                            ->GetComponent<Halcyra::GamePlay::Luggage>();
            carry->AppendToStack(bag);
        }
        world.RunFor(2.0);  // every counter filled, everything in place
    }
    int frame = 0;
    for (auto _ : state) {
        if (loadedEconomy) {
            MoneyManager* money = MoneyManager::Instance();
            for (int k = 0; k < 4; ++k)
                money->ProduceMoney(piles[static_cast<std::size_t>((frame + 5 * k) % kPiles)], 6, floor, 10);
            if (frame % 30 == 0) piles[static_cast<std::size_t>((frame / 30) % kPiles)]->OnInteractEnter();
            if (frame % 30 == 1) piles[static_cast<std::size_t>((frame / 30) % kPiles)]->OnInteractExit();
        }
        world.Step();
        ++frame;
    }
    if (loadedEconomy) {
        int onPiles = 0;
        for (MoneyDropZone* pile : piles)
            if (const ProductStack* stack = pile->productStack.get()) onPiles += stack->CurrentObjCount();
        state.counters["bundles on piles"] = onPiles;
        state.counters["in flight"] =
            static_cast<double>(Halcyra::GamePlay::Player::Instance()->transform()->childCount());
    }
}
BENCHMARK(BM_EconomyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A fixed number of bundles always in flight to the porter (arg): every frame the pile
// receives 1/60 of them and gives the same number up from its top, each flying for 1 s, as
// the pile's collection does, while as many again lie on the pile (the storey's books list
// them all). "us/bundle" is the frame's time per bundle in flight: flat when collection,
// credit and removal cost the same however many bundles there are.
void BM_BundlesInFlight(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::PlayerPrefs::DeleteAll();
    auto loaded = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    LevelFile level = loaded.value();
    level.moneyPiles.piles.clear();
    const int inFlight = static_cast<int>(state.range(0));
    const int perFrame = inFlight / 60;
    Engine::World world(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    MoneyDropZone* pile = nullptr;
    world.RegisterScene("Hotel", [&](Engine::Scene&) {
        Engine::GameObject* hud = Engine::GameObject::Create("UISystems");
        Engine::GameObject* currency = Engine::GameObject::Create("CurrencyUI", hud->transform());
        Engine::GameObject::Create("PlayerMoney", currency->transform());
        currency->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
        BuildHud(*hud);
        const HotelFrame hotel = BuildHotelStructure(world, level);
        BuildJoystick();
        BuildPorter(level.lobby.playerSpawn.position);
        BuildMoneyPiles(world, level, hotel, *BuildMoneyManager(world, level));
        Engine::GameObject* lobby = hotel.storeys.front().root.get();
        LevelMoneyPile made;
        made.name = "Pile";
        pile = MakeMoneyPile(*lobby, made, level.moneyPiles,
                             Halcyra::GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    });
    world.LoadScene("Hotel");
    world.RunFrames(5);
    auto* floor = Halcyra::GamePlay::FloorSystem::FloorManager::Instance()->GetFloor(0);
    MoneyManager* money = MoneyManager::Instance();
    money->moneyVisualLimit = 1 << 30;
    ProductStack* stack = pile->productStack.get();
    for (int b = 0; b < inFlight; ++b) money->ProduceMoney(pile, 6, floor, 10);
    constexpr float kDelay = 1.0f - Halcyra::GamePlay::Money::kFlightTail;
    auto frame = [&] {
        for (int k = 0; k < perFrame; ++k) money->ProduceMoney(pile, 6, floor, 10);
        for (int k = 0; k < perFrame; ++k)
            if (auto* bundle = dynamic_cast<Halcyra::GamePlay::Money*>(stack->Pop()))
                bundle->CollectMoney(kDelay);
        world.Step();
    };
    for (int i = 0; i < 120; ++i) frame();  // the flights overlap as they will while measured
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["in flight"] =
        static_cast<double>(Halcyra::GamePlay::Player::Instance()->transform()->childCount());
    state.counters["on the pile"] = stack->CurrentObjCount();
    state.counters["us/bundle"] = us / static_cast<double>(state.iterations()) / inFlight;
}
BENCHMARK(BM_BundlesInFlight)->Arg(1000)->Arg(3000)->Arg(6000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
