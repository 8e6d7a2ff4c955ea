#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/floors/BuildUI.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/FloorPrompt.h"
#include "game/floors/FloorSelector.h"
#include "game/floors/RoomFloor.h"
#include "game/floors/SelectorTrigger.h"
#include "game/floors/UtilityFloor.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::GamePlay::FloorSystem {
namespace {

using Engine::GameObject;
using Engine::PlayerPrefs;
using Zember::Ostrin::PlayerPrefKeys;
using Zember::Ostrin::Economy::GameEconomy;

constexpr FloorType kQueue[] = {FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER,
                                FloorType::GYM};

// The build panel with one card per type in the editor's order, and storeys 2 … 4 each with
// a selector over five closed candidates. No porter: the money goes straight to the balance.
class FloorBuilding : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        selectors.clear();
        world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(0.02));
        world->RegisterScene("Hotel", [this](Engine::Scene&) { Build(); });
        world->LoadScene("Hotel");
        world->Step();
        for (FloorSelector* s : selectors) s->InstantUnlock();
    }

    void Build() {
        GameObject::Create("FloorManager")->AddComponent<FloorManager>();
        GameObject* ui = GameObject::Create("BuildUI");
        GameObject* panel = GameObject::Create("Panel", ui->transform());
        panel->SetActive(false);
        panelUi = ui->AddComponent<BuildUI>();
        panelUi->panelHolder = panel;
        for (FloorType type : kQueue) {
            GameObject* card = GameObject::Create(ToString(type), panel->transform());
            auto* prompt = card->AddComponent<FloorPrompt>();
            prompt->floorType = type;
            prompt->promptPanel = card;
            prompt->moneyButton =
                GameObject::Create("Money", card->transform())->AddComponent<Engine::Button>();
            prompt->rewardedButton =
                GameObject::Create("Video", card->transform())->AddComponent<Engine::Button>();
            card->SetActive(false);
            panelUi->floorPrompts.emplace_back(prompt);
        }
        for (int n = 2; n <= 4; ++n) {
            GameObject* storey = GameObject::Create("Storey " + std::to_string(n));
            storey->SetActive(false);
            GameObject* site = GameObject::Create("Selector " + std::to_string(n));
            auto* selector = site->AddComponent<FloorSelector>();
            selector->floorId = n;
            selector->selectorTrigger =
                GameObject::Create("Trigger", site->transform())->AddComponent<SelectorTrigger>();
            for (FloorType type : kQueue) {
                GameObject* go = GameObject::Create(ToString(type), storey->transform());
                Floor* floor = type == FloorType::ROOMS
                                   ? static_cast<Floor*>(go->AddComponent<RoomFloor>())
                                   : static_cast<Floor*>(go->AddComponent<UtilityFloor>());
                floor->floorId = n;
                floor->floorType = type;
                go->SetActive(false);
                selector->floors.emplace_back(floor);
            }
            selectors.push_back(selector);
        }
    }

    std::vector<FloorType> Queue() const {
        std::vector<FloorType> out;
        for (const auto& p : panelUi->floorPrompts) out.push_back(p->floorType);
        return out;
    }
    std::vector<FloorType> Offers(const FloorSelector& s) const { return {s.prompt1, s.prompt2, s.prompt3}; }
    void Click(FloorType type, bool video = false) {
        FloorPrompt* card = panelUi->PromptOf(type);
        Engine::Button* button =
            card ? (video ? card->rewardedButton.get() : card->moneyButton.get()) : nullptr;
        ASSERT_NE(button, nullptr) << ToString(type);
        button->onClick.Invoke();
    }

    std::unique_ptr<Engine::World> world;
    BuildUI* panelUi = nullptr;
    std::vector<FloorSelector*> selectors;
};

TEST_F(FloorBuilding, TheQueueOffersTheNextUtilityTypesUntilOneIsBuiltThenRoomsFirst) {
    GameEconomy::AdjustPlayerMoney(100000 - GameEconomy::PlayerMoney());
    FloorSelector& second = *selectors[0];
    second.Enter();
    EXPECT_TRUE(panelUi->IsOpen());
    EXPECT_EQ(Offers(second), (std::vector{FloorType::SPA, FloorType::POOL, FloorType::DINER}));
    EXPECT_EQ(Queue(), (std::vector{FloorType::ROOMS, FloorType::POOL, FloorType::DINER, FloorType::GYM,
                                    FloorType::SPA}));
    Click(FloorType::POOL);
    EXPECT_TRUE(second.selected);
    EXPECT_FALSE(panelUi->IsOpen());
    EXPECT_TRUE(PlayerPrefKeys::HasUtilityBuilt());
    FloorSelector& third = *selectors[1];
    third.Enter();
    EXPECT_EQ(third.prompt1, FloorType::ROOMS);
    EXPECT_EQ(Offers(third), (std::vector{FloorType::ROOMS, Queue()[1], Queue()[2]}));
}

// The first-time tutorial erases the store after the panel has stored its queue positions; the
// first press after that used to step the queue from position -1 and log an error.
TEST_F(FloorBuilding, AQueueErasedAfterThePanelWasMadeStepsAsIfItWereNot) {
    Engine::PlayerPrefs::DeleteAll();
    GameEconomy::AdjustPlayerMoney(100000 - GameEconomy::PlayerMoney());
    Engine::LogCapture log;
    FloorSelector& second = *selectors[0];
    second.Enter();
    Click(FloorType::POOL);
    EXPECT_FALSE(log.ContainsFragment("index out of range")) << "the queue was not stepped";
    EXPECT_TRUE(second.selected);
    // As on a store never erased: the card at POOL's stored position, DINER, went to the end.
    EXPECT_EQ(Queue(), (std::vector{FloorType::ROOMS, FloorType::POOL, FloorType::GYM, FloorType::SPA,
                                    FloorType::DINER}));
}

// With one shared table every floor costs the next entry by build order, whatever its type
// and however it was paid; a floor taken with a video moves the order on too.
TEST_F(FloorBuilding, EachFloorCostsTheNextPriceOfTheSharedTable) {
    ASSERT_TRUE(RemoteSet::ConfigurableFloorPriceData::IsFloorPriceEqual);
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsDebugAdsEnable, false);  // videos granted at once
    GameObject::Create("Ads")->AddComponent<Monetization::RwManager>();
    struct Step {
        int storey;
        bool video;
        int charged;
    };
    const Step steps[] = {{2, false, 1000}, {3, true, 0}, {4, false, 3500}};
    GameEconomy::AdjustPlayerMoney(10000 - GameEconomy::PlayerMoney());
    for (const Step& step : steps) {
        FloorSelector& s = *selectors[static_cast<std::size_t>(step.storey - 2)];
        s.Enter();
        const int before = GameEconomy::PlayerMoney();
        Click(s.prompt1, step.video);
        EXPECT_TRUE(s.selected) << step.storey;
        EXPECT_EQ(before - GameEconomy::PlayerMoney(), step.charged) << step.storey;
    }
    EXPECT_EQ(panelUi->SelectedFloorIndex(), 3);
}

// Nothing bought leaves no trace: a press the balance no longer covers, or a video that fails,
// neither opens a floor nor makes the next one dearer nor moves the queue.
TEST_F(FloorBuilding, AFailedPurchaseChangesNothing) {
    GameEconomy::AdjustPlayerMoney(5000 - GameEconomy::PlayerMoney());
    FloorSelector& s = *selectors[0];
    s.Enter();
    const std::vector<FloorType> queue = Queue();
    GameEconomy::AdjustPlayerMoney(999 - GameEconomy::PlayerMoney());  // spent elsewhere meanwhile
    Click(s.prompt1);
    Click(s.prompt2, true);  // no ad manager: no video
    s.RewardCallback(Monetization::RwManager::RwCallback::Failed, s.EventId());
    s.RewardCallback(Monetization::RwManager::RwCallback::Finished, "3_OpenSelectedFloor");  // not ours
    EXPECT_FALSE(s.selected);
    EXPECT_FALSE(s.selectedFloor);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 999);
    EXPECT_EQ(Queue(), queue);
    EXPECT_EQ(panelUi->SelectedFloorIndex(), 0);
    const FloorPrompt* first = panelUi->PromptOf(s.prompt1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Price(), 1000);
    EXPECT_EQ(FloorManager::Instance()->Floors().size(), 0u);
}

// The panel closed by the joystick and the site entered again offers the same three, and one
// press still buys (and charges) once.
TEST_F(FloorBuilding, AReopenedPanelOffersTheSameAndBuysOnce) {
    GameEconomy::AdjustPlayerMoney(5000 - GameEconomy::PlayerMoney());
    FloorSelector& s = *selectors[0];
    s.Enter();
    const std::vector<FloorType> offers = Offers(s);
    panelUi->ClosePanel();  // the joystick's touch
    s.Enter();
    EXPECT_TRUE(panelUi->IsOpen());
    EXPECT_EQ(Offers(s), offers);
    Click(offers[1]);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 4000);
    EXPECT_EQ(s.selectedIndex, 2) << "POOL is the third candidate";
    EXPECT_EQ(panelUi->SelectedFloorIndex(), 1);
}

// A run that ends during the cut-scene (no save point reached) finds the storey built and paid
// in the store, and the next start rebuilds it at once without a cut-scene or a charge.
TEST_F(FloorBuilding, AKillDuringTheCutSceneKeepsTheStoreyBuiltAndPaidOnce) {
    GameEconomy::AdjustPlayerMoney(5000 - GameEconomy::PlayerMoney());
    FloorSelector& s = *selectors[0];
    s.Enter();
    Click(FloorType::DINER);
    // What the store holds right after the press, before any save point, is what a run killed
    // during the cut-scene leaves behind.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKeys::Key::FloorSelected(2), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefKeys::Key::FloorSelectedIndex(2), -1), 3);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 4000);
    world.reset();
    Start();
    FloorSelector& again = *selectors[0];
    EXPECT_TRUE(again.selected);
    EXPECT_FALSE(again.IsCutSceneRunning());
    Floor* diner = again.floors[3].get();
    Floor* rooms = again.floors[0].get();
    ASSERT_TRUE(diner && rooms);
    EXPECT_TRUE(diner->gameObject()->activeInHierarchy());
    EXPECT_FALSE(rooms->gameObject()->activeSelf());
    EXPECT_EQ(FloorManager::Instance()->GetFloor(2), diner);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 4000);
    again.Enter();
    EXPECT_FALSE(panelUi->IsOpen()) << "a built storey offers nothing";
}

}  // namespace
}  // namespace Halcyra::GamePlay::FloorSystem
