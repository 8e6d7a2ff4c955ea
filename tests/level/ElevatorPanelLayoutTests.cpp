#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "game/floors/FloorManager.h"
#include "level/ElevatorPanelBuilder.h"
#include "level/HudBuilder.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {
namespace {

using ElevatorSystem::ElevatorUI;
using ElevatorSystem::ElevatorUIFloor;
using Engine::GameObject;
using Engine::RectTransform;

// The shipped HUD and elevator panel with a floor manager, and nothing of the hotel: which
// storeys are built is set on the buttons directly.
class ElevatorPanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Panel", [](Engine::Scene&) {
            GameObject::Create("FloorManager")->AddComponent<GamePlay::FloorSystem::FloorManager>();
            GameObject* hud = GameObject::Create("UISystems");
            BuildHud(*hud);
            BuildElevatorPanel(*hud);
        });
        world.LoadScene("Panel");
        world.RunFrames(2);
        ui = ElevatorUI::Instance();
        ASSERT_NE(ui, nullptr);
    }
    RectTransform* Rect(const std::string& path) {
        GameObject* go = world.Find("UISystems/ElevatorUI/Panel/Card" + path);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
    int RowsShown() const {
        int shown = 0;
        for (const auto& [number, button] : ui->ElevatorUIFloors())
            shown += button.get() && button.get()->gameObject()->activeSelf();
        return shown;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    ElevatorUI* ui = nullptr;
};

// Built storeys, then the next two to build under a "more" line while any remain; the column
// scrolls only once the list outgrows the card, and on the top built storey its button is in view.
TEST_F(ElevatorPanelLayoutTest, ListsTheBuiltStoreysAndTheNextTwo) {
    struct Case {
        int built;
        int rows;
        bool more;
        bool scrolls;
    } cases[] = {{1, 3, true, false}, {5, 7, true, false}, {26, 26, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        for (int n = 0; n < c.built; ++n) ui->GetFloor(n)->SetExisted();
        GamePlay::FloorSystem::FloorManager::Instance()->currentFloor = c.built - 1;
        ui->Display();
        EXPECT_EQ(RowsShown(), c.rows);
        for (int n = 0; n < LevelFile::kStoreyCount; ++n)
            EXPECT_EQ(ui->GetFloor(n)->gameObject()->activeSelf(), n < c.rows) << n;
        GameObject* more = world.Find("UISystems/ElevatorUI/Panel/Card/Column/Floors/More");
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->activeSelf(), c.more);

        Engine::ScrollColumn* column = ui->floorsColumn.get();
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->maxScrollOffset() > 0.0f, c.scrolls);
        // A card no taller than its list: the column ends with the last row.
        const RectTransform* viewport = Rect("/Column");
        const RectTransform* content = Rect("/Column/Floors");
        if (!c.scrolls) {
            EXPECT_FLOAT_EQ(viewport->size().y, content->size().y);
        }
        EXPECT_FLOAT_EQ(Rect("")->size().y, 190 + viewport->size().y + 270);

        const RectTransform* here = ui->GetFloor(c.built - 1)->GetComponent<RectTransform>();
        const float rowTop = -here->anchoredPosition.y - column->scrollOffset();
        EXPECT_GE(rowTop, 0.0f);
        EXPECT_LE(rowTop + here->size().y, viewport->size().y);
        ui->Hide();
    }
}

// A key saved out of turn marks a storey built above a gap: nothing built is ever hidden.
TEST_F(ElevatorPanelLayoutTest, AStoreyBuiltOutOfTurnKeepsTheRowsBelowIt) {
    ui->GetFloor(6)->SetExisted();
    ui->Display();
    EXPECT_EQ(RowsShown(), 9);
    EXPECT_TRUE(ui->GetFloor(6)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Halcyra::Level
