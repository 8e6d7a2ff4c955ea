#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "game/floors/FloorManager.h"
#include "game/floors/RoomFloor.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/FinanceFloorUI.h"
#include "level/HudBuilder.h"
#include "level/OfficePanelBuilder.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using GamePlay::FloorSystem::Floor;
using GamePlay::FloorSystem::FloorManager;
using GamePlay::FloorSystem::RoomFloor;
using GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI;
using GamePlay::HotelManagement::FinanceOffice::FinanceFloorUI;

constexpr int kStoreys = LevelFile::kStoreyCount;

template <class T>
T& Ref(T* p) {
    if (!p) throw std::runtime_error("missing object");
    return *p;
}
const std::string kCard = "UISystems/Offices/FinanceUI/Panel/Card";

// The shipped office panels with a floor manager and bare storeys 0 … 25, the first `open` of
// them open (storeys 0 and 1 open themselves, as in the hotel).
class FinancePanelLayoutTest : public ::testing::Test {
protected:
    void Build(int open) {
        floors.clear();
        world.reset();
        world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        world->RegisterScene("Finance", [this, open](Engine::Scene&) {
            GameObject::Create("FloorManager")->AddComponent<FloorManager>();
            for (int n = 0; n < kStoreys; ++n) {
                GameObject* root = GameObject::Create("Storey " + std::to_string(n));
                auto* floor = root->AddComponent<RoomFloor>();
                floor->floorId = n;
                root->SetActive(n < std::min(open, 2));
                floors.push_back(floor);
            }
            GameObject* hud = GameObject::Create("UISystems");
            BuildHud(*hud);
            panel = BuildOfficePanels(*hud, 20).finance.get();
        });
        world->LoadScene("Finance");
        world->Step();
        for (int n = 2; n < open; ++n) floors[static_cast<std::size_t>(n)]->OpenFloor();
        ASSERT_NE(panel, nullptr);
        panel->IsInside = true;
    }
    void Reopen() {
        panel->ClosePanel();
        panel->OpenPanel();
        ASSERT_TRUE(panel->IsOpen());
    }
    RectTransform& Rect(const std::string& path) {
        return Ref(Ref(world->Find(kCard + path)).GetComponent<RectTransform>());
    }
    FinanceFloorUI& Row(int n) { return Ref(panel->financeUIFloors[static_cast<std::size_t>(n)].get()); }
    bool Shown(int n) { return Ref(Row(n).gameObject()).activeSelf(); }
    bool Padlocked(int n) { return Ref(Row(n).lockedImage.get()).activeSelf(); }
    Engine::Text& Figure(int n) { return Ref(Row(n).floorMoneyAmount.get()); }
    // The row's top and bottom below the column's top, as the scroll shows it (canvas units).
    std::pair<float, float> InColumn(int n) {
        const RectTransform& row = Ref(Row(n).GetComponent<RectTransform>());
        const float top = -row.anchoredPosition.y -
                          Ref(Rect("/Column").GetComponent<Engine::ScrollColumn>()).scrollOffset();
        return {top, top + row.size().y};
    }

    std::unique_ptr<Engine::World> world;
    std::vector<Floor*> floors;
    FinanceControllerUI* panel = nullptr;
};

// The open storeys and the next one to build, the top one first; the card fits the list until it
// outgrows the column, which then scrolls. The panel opens on the lobby end. Rows left out still
// read as their storeys stand: figures for the open ones, padlocks for the others.
TEST_F(FinancePanelLayoutTest, ListsTheOpenStoreysAndTheNextOneFromTheLobbyUp) {
    struct Case {
        int open;
        int shown;
        float card;  // 160 above the column, 380 below; rows of 110 every 122, 16 of padding
        bool scrolls;
    } cases[] = {
        {1, 2, 160 + 264 + 380, false}, {5, 6, 160 + 752 + 380, false}, {26, 26, 160 + 800 + 380, true}};
    float cardBottom = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Build(c.open);
        panel->OpenPanel();
        ASSERT_TRUE(panel->IsOpen());
        for (int n = 0; n < kStoreys; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Shown(n), n < c.shown);
            EXPECT_EQ(Padlocked(n), n >= c.open);
            EXPECT_EQ(Ref(Figure(n).gameObject()).activeSelf(), n < c.open);
        }
        for (int n = 1; n < c.shown; ++n) EXPECT_LT(InColumn(n).first, InColumn(n - 1).first) << n;

        const RectTransform& viewport = Rect("/Column");
        EXPECT_EQ(Ref(viewport.GetComponent<Engine::ScrollColumn>()).maxScrollOffset() > 0.0f, c.scrolls);
        const auto [lobbyTop, lobbyBottom] = InColumn(0);
        EXPECT_GE(lobbyTop, 0.0f);
        EXPECT_LE(lobbyBottom, viewport.size().y + 0.01f);
        const RectTransform& card = Rect("");
        EXPECT_FLOAT_EQ(card.size().y, c.card);
        // Fitted from its bottom edge, which stays clear of the banner whatever the list.
        if (cardBottom >= 0) {
            EXPECT_FLOAT_EQ(card.canvasRect().y, cardBottom);
        }
        cardBottom = card.canvasRect().y;
    }
}

// Storeys opened between two visits join the list with their figures, and the next one to
// build comes in with a padlock, however many opened meanwhile.
TEST_F(FinancePanelLayoutTest, StoreysOpenedBetweenVisitsJoinTheList) {
    Build(3);
    panel->OpenPanel();
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(4));
    panel->ClosePanel();
    floors[3]->IncreaseTotalAccumulatedMoney(40);
    floors[3]->OpenFloor();
    floors[4]->OpenFloor();
    Reopen();
    for (int n : {3, 4}) EXPECT_FALSE(Padlocked(n)) << n;
    EXPECT_EQ(Figure(3).text(), "$40 ");
    EXPECT_TRUE(Shown(5));
    EXPECT_TRUE(Padlocked(5));
    EXPECT_FALSE(Shown(6));
}

}  // namespace
}  // namespace Halcyra::Level
