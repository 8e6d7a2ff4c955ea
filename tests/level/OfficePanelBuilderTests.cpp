#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas2D.h"
#include "framework/economy/ExtensionFunctions.h"
#include "level/HudBuilder.h"
#include "level/OfficePanelBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::UIRect;

bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Parts of a row that are never shown together: the MAX mark replaces the pips and buttons,
// a storey's figure its padlock.
bool Exclusive(const std::string& a, const std::string& b) {
    static const std::set<std::pair<std::string, std::string>> pairs = {
        {"Max", "Buy"}, {"Max", "Video"}, {"Max", "Pips"}, {"Money", "Padlock"}};
    return pairs.count({a, b}) || pairs.count({b, a});
}

// The office panels at 540 × 1170 as the game builds them, their texts measured with the
// interface's bold font.
class OfficePanelRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 1170);
        world.RegisterScene("Offices", [](Engine::Scene&) {
            GameObject* hud = GameObject::Create("UISystems");
            BuildHud(*hud);
            BuildOfficePanels(*hud, 20);
        });
        world.LoadScene("Offices");
        world.Step();
    }
    std::vector<GameObject*> Rows(const std::string& parent) {
        GameObject* go = world.Find(parent);
        EXPECT_NE(go, nullptr) << parent;
        std::vector<GameObject*> rows;
        if (go)
            for (const auto& child : go->children()) rows.push_back(child.get());
        return rows;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Engine::FontTextMeasurer measurer{Engine::Font::DefaultBold()};
};

// In every row of every office panel, each part lies inside the row, no two parts shown
// together overlap, and every text (a price as wide as the tables give) fits its own rectangle.
TEST_F(OfficePanelRowsTest, NoPartOfARowCoversAnother) {
    std::vector<GameObject*> rows;
    for (const char* panel : {"ManagerUI", "HrUI"})
        for (GameObject* row : Rows(std::string("UISystems/Offices/") + panel + "/Panel/Card/Rows"))
            rows.push_back(row);
    const std::size_t upgradeRows = rows.size();
    EXPECT_EQ(upgradeRows, 6u);
    for (GameObject* row : Rows("UISystems/Offices/FinanceUI/Panel/Card/Column/Floors")) rows.push_back(row);

    for (GameObject* row : rows) {
        SCOPED_TRACE(row->name());
        const UIRect bounds = row->GetComponent<RectTransform>()->canvasRect();
        std::vector<std::pair<std::string, UIRect>> parts;
        for (const auto& child : row->children()) {
            if (child->name() == "Grey") continue;  // the veil over a disabled row
            // Built hidden and never shown: the name row's price. MAX shows at the last level.
            if (!child->activeSelf() && child->name() != "Max") continue;
            const UIRect r = child->GetComponent<RectTransform>()->canvasRect();
            EXPECT_GE(r.x, bounds.x - 0.01f) << child->name();
            EXPECT_LE(r.x + r.width, bounds.x + bounds.width + 0.01f) << child->name();
            EXPECT_GE(r.y, bounds.y - 0.01f) << child->name();
            EXPECT_LE(r.y + r.height, bounds.y + bounds.height + 0.01f) << child->name();
            parts.emplace_back(child->name(), r);
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                if (!Exclusive(parts[i].first, parts[j].first)) {
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                        << parts[i].first << " and " << parts[j].first;
                }

        if (Engine::Transform* price = row->transform()->Find("Buy/Label"))
            price->gameObject()->GetComponent<Engine::Text>()->setText(
                Zember::Ostrin::ExtensionFunctions::FormatMoney(12500));
        for (Engine::Text* text : row->GetComponentsInChildren<Engine::Text>(true)) {
            const Engine::Vector2 size = text->GetComponent<RectTransform>()->size();
            EXPECT_TRUE(text->Layout(measurer, size).FitsIn(size))
                << text->gameObject()->name() << " \"" << text->text() << "\"";
        }
    }
}

}  // namespace
}  // namespace Halcyra::Level
