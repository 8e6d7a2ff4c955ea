/*
 * Checks a management panel, the desk that opens it and an upgrade row in a small office scene.
 * OpenOffice builds a closed panel with one row, plus a desk with a camera, and leaves pointers to
 * them in the fixture. The panel tests act through the desk and the joystick, while the row tests
 * call the row directly and read back its buttons, texts and pips. OpenOffice has to come first,
 * because until then there is no world and the pointers are null.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/GameObject.h"
#include "game/management/ManagementUI.h"
#include "game/management/ManagementUITrigger.h"
#include "game/management/OfficeFixture.h"
#include "game/management/UpgradeButton.h"
#include "game/management/UpgradeList.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

using Engine::GameObject;

// A panel with one row that offers whatever `next` holds, counting its refreshes.
class TestPanel : public ManagementUI {
public:
    // Empty by default, so a refresh gives the row no upgrade, which it shows as the top level.
    std::optional<UpgradeData> next;
    int refreshes = 0;
    void SetAllButtonData() override {
        ++refreshes;
        if (UpgradeButton* row = GetButton(ActionType::PlayerCapacity)) row->SetUpgradeData(next);
    }
};

class UpgradePanelTest : public Testing::OfficeFixture {
protected:
    // Open runs the lambda while it loads and steps the scene, so the three pointers are set once
    // this returns. They point into the world and die with it.
    void OpenOffice() {
        Open([this] {
            GameObject* office = GameObject::Create("Office");
            panel = office->AddComponent<TestPanel>();
            GameObject* holder = GameObject::Create("Panel", office->transform());
            // Panel and camera start inactive, so finding them active later shows that stepping on
            // the desk turned them on.
            holder->SetActive(false);
            panel->panelHolder = holder;
            row = MakeRow(ActionType::PlayerCapacity, 3, holder->transform());
            panel->upgradeButtons.push_back(row);
            GameObject* cam = GameObject::Create("OfficeCam", office->transform());
            cam->SetActive(false);
            desk = GameObject::Create("Desk", office->transform())->AddComponent<ManagementUITrigger>();
            desk->managementUI = panel;
            desk->managementCam = cam;
        });
    }
    bool CameraOn() const { return Ref(desk->managementCam).activeSelf(); }

    TestPanel* panel = nullptr;
    UpgradeButton* row = nullptr;
    ManagementUITrigger* desk = nullptr;
};

TEST_F(UpgradePanelTest, ListLevelsAreTheirPositionsAndTheTopHasNoNext) {
    OpenOffice();
    // Filled before it is first active, as the level builder does.
    GameObject* holder = GameObject::Create("Lists");
    holder->SetActive(false);
    UpgradeList* list = MakeList("List", 3, holder->transform());
    holder->SetActive(true);
    // Three levels plus the start entry make four entries, so 3 is the last index and Next(3) has
    // nothing to return.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->upgradeList[static_cast<std::size_t>(i)].level, i);
    EXPECT_EQ(list->Next(0)->level, 1);
    EXPECT_EQ(list->Next(2)->level, 3);
    EXPECT_FALSE(list->Next(3));
    EXPECT_FALSE(list->Next(-1));
}

TEST_F(UpgradePanelTest, TheDeskOpensThePanelAndCameraAndTheJoystickClosesOnlyThePanel) {
    OpenOffice();
    panel->OpenPanel();
    EXPECT_FALSE(panel->IsOpen()) << "the panel opens only while the porter is on the desk";

    desk->OnInteractEnter();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(PromptOpen());
    EXPECT_TRUE(VariableJoystick::_inputCancel) << "the porter stops on the desk";
    // One refresh in all: the refused OpenPanel call above must not have refreshed the rows.
    EXPECT_EQ(panel->refreshes, 1);

    Joystick()->OnPointerDownEvent.Invoke();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(PromptOpen());
    Joystick()->OnPointerDownEvent.Invoke();  // a second touch finds nothing to close

    desk->OnInteractExit();
    EXPECT_FALSE(CameraOn());
    desk->OnInteractEnter();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->refreshes, 2) << "rows are refreshed at every opening";
}

struct RowCase {
    const char* name;
    int balance;
    std::optional<UpgradeData> next;
    bool moneyInteractable;
    const char* price;
};

// Adds only the parameter interface, because UpgradePanelTest already derives from ::testing::Test
// and TestWithParam would bring in a second copy of that base.
class RowRefreshTest : public UpgradePanelTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowRefreshTest, TheMoneyButtonTakesOnlyAPriceTheBalanceCovers) {
    const RowCase& c = GetParam();
    OpenOffice();
    SetBalance(c.balance);
    row->SetUpgradeData(c.next);
    EXPECT_EQ(Ref(row->moneyButton).interactable(), c.moneyInteractable);
    EXPECT_TRUE(Ref(row->rewardedButton).interactable()) << "the video stays available";
    EXPECT_TRUE(Ref(row->moneyButton).gameObject()->activeSelf());
    EXPECT_EQ(Ref(row->priceText).text(), c.price);
}

// A price equal to the balance is affordable, and 999 against 1000 falls one short. The second
// value of UpgradeData is the price: 1000 reads "$1K", while 250 has no suffix and keeps a
// trailing space that the exact comparison needs.
INSTANTIATE_TEST_SUITE_P(Rows, RowRefreshTest,
                         ::testing::Values(RowCase{"Affordable", 1200, UpgradeData{1, 1000, 5}, true, "$1K"},
                                           RowCase{"Exact", 1000, UpgradeData{1, 1000, 5}, true, "$1K"},
                                           RowCase{"TooDear", 999, UpgradeData{1, 1000, 5}, false, "$1K"},
                                           RowCase{"Small", 0, UpgradeData{1, 250, 5}, false, "$250 "}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UpgradePanelTest, TheTopLevelShowsMaxWithoutButtonsAndAFullBar) {
    OpenOffice();
    row->SetLevelBar(3);
    row->SetUpgradeData(std::nullopt);
    EXPECT_TRUE(ShowsMax(*row));
    EXPECT_FALSE(Ref(row->closeOnMax[0]).activeSelf());
    EXPECT_EQ(PipsShown(*row), 3);
}

TEST_F(UpgradePanelTest, PipsBelowTheLevelAreShown) {
    OpenOffice();
    // With three pips, level 7 shows min(7, 3) = 3. Levels 0 and 7 skip the index check below, as
    // -1 and 6 lie outside the pips.
    for (int level : {0, 1, 2, 3, 7}) {
        row->SetLevelBar(level);
        EXPECT_EQ(PipsShown(*row), std::min(level, 3)) << level;
        if (level > 0 && level <= 3) {
            EXPECT_TRUE(Ref(row->levelBarObjects[static_cast<std::size_t>(level) - 1]).activeSelf());
        }
    }
}

TEST_F(UpgradePanelTest, ADisabledRowIsGreyAndTakesNoMoneyButKeepsItsVideo) {
    OpenOffice();
    // 5000 covers the price of 1000, so the money button can only be off because the row is
    // disabled.
    SetBalance(5000);
    row->SetUpgradeData(UpgradeData{1, 1000, 5});
    row->DisableCompletely(true);
    EXPECT_TRUE(Ref(row->disabledColor).activeSelf());
    EXPECT_FALSE(Ref(row->moneyButton).interactable());
    EXPECT_TRUE(Ref(row->rewardedButton).interactable());
    row->DisableCompletely(false);
    EXPECT_FALSE(Ref(row->disabledColor).activeSelf());
}

TEST_F(UpgradePanelTest, TheRowPopsInFromHalfSizeAfterItsDelay) {
    OpenOffice();
    row->OpenButton();
    Engine::Transform* t = Ref(row->panelHolder).transform();
    EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
    // Three frames of 1/60 s make 0.05 s; the 30 after them bring the total to 0.55 s, when the
    // row must be at full size.
    Steps(3);  // inside the delay
    EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
    Steps(30);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

}  // namespace
}  // namespace Halcyra::GamePlay::HotelManagement
