/*
 * Builds the manager, HR, finance and hotel name panels under one "Offices" object and returns
 * handles to their controllers. The first two are lists of RowSpec that UpgradePanel turns into a
 * card with one UpgradeRow per entry. FinancePanel uses the same Card but fills it with a
 * scrolling column of storeys, whose sizes it also passes to FinancePanelLayout for later refits.
 * In these three the controller sits on a root that stays active, and only the "Panel" child is
 * switched off once everything is wired. NamePanel has its own structure and is left active here.
 */
#include "level/OfficePanelBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/FinanceFloorUI.h"
#include "game/management/HotelNameUI.h"
#include "game/management/HrControllerUI.h"
#include "game/management/ManagerControllerUI.h"
#include "game/management/UpgradeButton.h"
#include "level/FinancePanelLayout.h"
#include "level/HudBuilder.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;
using GamePlay::HotelManagement::ActionType;
using GamePlay::HotelManagement::UpgradeButton;
using L = OfficePanelLook;

// Canvas units of the 2436-unit-high phone canvas; the card sits in the lower half so that
// the office stays in view above it.
constexpr float kCardWidth = 1000;
constexpr float kRowWidth = 920, kRowHeight = 210, kRowSpacing = 22;
// An upgrade row in two bands right of its icon: the title across the top, the level pips and
// the two buttons under it, so that a long title never runs under a button.
constexpr float kBandLeft = 215, kRowMargin = 24, kTitleY = -52, kButtonsY = -150;
constexpr float kButtonHeight = 96, kBuyWidth = 240, kVideoWidth = 150, kButtonGap = 16, kPip = 48;
constexpr float kCardBottom = 300;  // clear of the banner

// What sets one upgrade row apart. `name` becomes the object's name in the scene path, while
// `title` is the text on screen. `pips` is the number of levels; 0 marks a row without a price,
// which hides its money button and moves the video button into that place.
struct RowSpec {
    ActionType type;
    const char* name;
    const char* title;
    const char* icon;
    Color iconColor;
    int pips;
};

// The ends are fully round because the radius is half the height. The text may be empty, to be
// filled in later; UpgradeRow finds it by the child name "Label", so renaming that child breaks
// the price text.
RectTransform* Button(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                      Color colour, const std::string& text, float textSize) {
    RectTransform* rt = Element(parent, name, anchor, at, size);
    Paint(rt, colour, size.y / 2, true);
    rt->gameObject()->AddComponent<Engine::Button>();
    Label(Element(rt->transform(), "Label", {0.5f, 0.5f}, {}, {size.x - 30, size.y - 20}), text, textSize,
          Color::White());
    return rt;
}

UpgradeButton* UpgradeRow(Transform* rows, const RowSpec& spec, float top) {
    RectTransform* rt = Element(rows, spec.name, {0.5f, 1}, {0, -top}, {kRowWidth, kRowHeight});
    // With the pivot on the upper edge, `top` is the distance to the row's top and not to its
    // middle.
    rt->pivot = {0.5f, 1};
    Paint(rt, L::row, 48, false);
    auto* row = rt->gameObject()->AddComponent<UpgradeButton>();
    row->actionType = spec.type;
    row->panelHolder = rt->gameObject();

    RectTransform* icon = Element(rt->transform(), "Icon", {0, 0.5f}, {110, 0}, {160, 160});
    Paint(icon, spec.iconColor, 80, false);
    Label(Element(icon->transform(), "Glyph", {0.5f, 0.5f}, {}, {130, 120}), spec.icon, 90, Color::White());
    // 920 - 215 - 24 = 681 units, centred at 555.5, so the left-aligned title starts exactly at
    // kBandLeft.
    const float titleWidth = kRowWidth - kBandLeft - kRowMargin;
    Label(Element(rt->transform(), "Title", {0, 1}, {kBandLeft + titleWidth / 2, kTitleY}, {titleWidth, 72}),
          spec.title, 54, HudLook::ink, Engine::TextAnchor::MiddleLeft, 0.6f);

    // The centre shifts with the count so that the left end stays at kBandLeft. Five pips take 240
    // units and end at 455 of the row's 920; the video button starts at 490, so a sixth pip would
    // run under it.
    const float pipsWidth = kPip * static_cast<float>(spec.pips);
    RectTransform* pips =
        Element(rt->transform(), "Pips", {0, 1}, {kBandLeft + pipsWidth / 2, kButtonsY}, {pipsWidth, 44});
    for (int i = 0; i < spec.pips; ++i) {
        RectTransform* slot = Element(pips->transform(), "Slot " + std::to_string(i), {0, 0.5f},
                                      {kPip / 2 + kPip * static_cast<float>(i), 0}, {40, 40});
        Paint(slot, L::pipOff, 20, false);
        RectTransform* pip = Element(slot->transform(), "Pip", {0.5f, 0.5f}, {}, {40, 40});
        Paint(pip, L::pipOn, 20, false);
        // The lit pip covers its slot completely, so hiding it reveals the unlit colour. The list
        // runs from left to right, with entry i standing for the level at slot i.
        row->levelBarObjects.push_back(pip->gameObject());
    }

    // Both offsets count leftwards from the row's right edge to a button's centre. The money
    // button is at -144; the video button is at -24 - 240 - 16 - 75 = -355 beside it, or at -99
    // when there is no price.
    const float buyX = -kRowMargin - kBuyWidth / 2;
    RectTransform* buy =
        Button(rt->transform(), "Buy", {1, 1}, {buyX, kButtonsY}, {kBuyWidth, kButtonHeight}, L::buy, "", 56);
    row->moneyButton = buy->gameObject()->GetComponent<Engine::Button>();
    row->priceText = buy->transform()->Find("Label")->gameObject()->GetComponent<Engine::Text>();
    // The name row has no price: its video (the rename panel) takes the price's place.
    const float videoX = spec.pips == 0 ? -kRowMargin - kVideoWidth / 2
                                        : -kRowMargin - kBuyWidth - kButtonGap - kVideoWidth / 2;
    RectTransform* video = Button(rt->transform(), "Video", {1, 1}, {videoX, kButtonsY},
                                  {kVideoWidth, kButtonHeight}, L::video, "AD", 56);
    row->rewardedButton = video->gameObject()->GetComponent<Engine::Button>();

    // In the buttons' place once the last level is bought (they and the pips are hidden then).
    const float maxWidth = kBuyWidth + kButtonGap + kVideoWidth;
    // Its 406 units span both buttons and the gap between them, from -430 to -24.
    RectTransform* max =
        Element(rt->transform(), "Max", {1, 1}, {-kRowMargin - maxWidth / 2, kButtonsY}, {maxWidth, 100});
    Label(max, UpgradeButton::kMaxText, 76, L::gold);
    max->gameObject()->SetActive(false);
    row->maxText = max->gameObject();
    row->closeOnMax.push_back(pips->gameObject());
    // The button is still built and wired for a row without a price, so `moneyButton` and
    // `priceText` are set in every row.
    if (spec.pips == 0) buy->gameObject()->SetActive(false);

    // Made after the row's other children and with the row's own corner radius, so that it covers
    // the whole row. It takes no touches itself.
    RectTransform* grey = Stretched(rt->transform(), "Grey");
    Paint(grey, L::grey, 48, false);
    grey->gameObject()->SetActive(false);
    row->disabledColor = grey->gameObject();
    return row;
}

// The office's manager stays active while its panel, built closed, waits for the desk. The
// card stands on its bottom edge, so that a height fitted later keeps it clear of the banner.
RectTransform* Card(GameObject& parent, const char* name, const char* title, float height,
                    GameObject*& holder) {
    // The nesting root, "Panel", "Card" is relied on by the callers, which climb two parents from
    // the returned card to put their controller on the root. Another level in between would put it
    // on the wrong object.
    RectTransform* root = Stretched(parent.transform(), name);
    RectTransform* panel = Stretched(root->transform(), "Panel");
    RectTransform* card =
        Element(panel->transform(), "Card", {0.5f, 0}, {0, kCardBottom}, {kCardWidth, height});
    card->pivot = {0.5f, 0};
    // Only the buttons take touches: one anywhere else is the joystick's, which closes the panel.
    Paint(card, L::card, 64, false);
    Label(Element(card->transform(), "Title", {0.5f, 1}, {0, -80}, {860, 100}), title, 76, HudLook::ink);
    // The caller gets the "Panel" object to open and close, not the card. It is still active here,
    // and the caller switches it off when its contents are complete.
    holder = panel->gameObject();
    return card;
}

// Works for any controller type that has `panelHolder` and `upgradeButtons`; the buttons are
// listed in the order of `specs`. Three rows give a height of 190 + 3 * 232 + 30 = 916, so the
// card reaches from 300 to 1216 and stays within the lower half of the 2436-unit canvas.
template <class Panel>
Panel* UpgradePanel(GameObject& parent, const char* name, const char* title,
                    const std::vector<RowSpec>& specs) {
    const float height = 190 + specs.size() * (kRowHeight + kRowSpacing) + 30;
    GameObject* holder = nullptr;
    RectTransform* card = Card(parent, name, title, height, holder);
    auto* ui = card->transform()->parent()->parent()->gameObject()->AddComponent<Panel>();
    ui->panelHolder = holder;
    // Has no height of its own and only marks where the rows begin, 170 units below the card's top
    // edge. The card's height is therefore computed from the row count and not from this element.
    RectTransform* rows = Element(card->transform(), "Rows", {0.5f, 1}, {0, -170}, {kRowWidth, 0});
    float top = 0;
    for (const RowSpec& spec : specs) {
        ui->upgradeButtons.push_back(UpgradeRow(rows->transform(), spec, top));
        top += kRowHeight + kRowSpacing;
    }
    holder->SetActive(false);
    return ui;
}

// The body reaches from 0 to 50 units above the lower edge and the bow from 35 to 81, so they
// overlap by 15 and read as one shape.
GameObject* Padlock(Transform* parent, Vector2 at) {
    RectTransform* lock = Element(parent, "Padlock", {1, 0.5f}, at, {70, 80});
    Paint(Element(lock->transform(), "Bow", {0.5f, 1}, {0, -22}, {46, 46}), HudLook::ink, 23, false);
    Paint(Element(lock->transform(), "Body", {0.5f, 0}, {0, 25}, {66, 50}), L::gold, 12, false);
    return lock->gameObject();
}

GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI* FinancePanel(GameObject& parent) {
    using GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI;
    using GamePlay::HotelManagement::FinanceOffice::FinanceFloorUI;
    // The column fits six rows before it scrolls: a hotel of up to five open storeys is seen
    // whole with the next one to build. A longer list shows half of a seventh row, which says
    // that it scrolls, and the card still leaves the office's desk in view.
    constexpr float kFloorRow = 110, kFloorSpacing = 12, kColumnPadding = 16, kMaxColumnHeight = 800;
    constexpr float kColumnTop = 160, kBelowColumn = 380;  // the title; the total and the buttons
    GameObject* holder = nullptr;
    // Starts at the largest height, 160 + 800 + 380 = 1340 units; the layout fits it to the listed
    // storeys when the panel opens.
    RectTransform* card =
        Card(parent, "FinanceUI", "FINANCE", kColumnTop + kMaxColumnHeight + kBelowColumn, holder);
    GameObject* root = card->transform()->parent()->parent()->gameObject();
    auto* ui = root->AddComponent<FinanceControllerUI>();
    ui->panelHolder = holder;

    RectTransform* column =
        Element(card->transform(), "Column", {0.5f, 1}, {0, -kColumnTop}, {kRowWidth, kMaxColumnHeight});
    // Pivoted on the top edge, so that a change of height moves only the lower edge and the column
    // stays under the title.
    column->pivot = {0.5f, 1};
    column->gameObject()->AddComponent<Engine::RectMask>();
    auto* scroll = column->gameObject()->AddComponent<Engine::ScrollColumn>();
    RectTransform* content = Element(column->transform(), "Floors", {0.5f, 1}, {}, {kRowWidth, 0});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    // The rows get their positions in the loop below, and the layout rearranges them later, so the
    // scroll column must not place them as well.
    scroll->arrangeChildren = false;
    // Beside the panel, whose opening it listens to.
    auto* layout = root->AddComponent<FinancePanelLayout>();
    // The layout receives the same measures the rows are built with, so its refit keeps the
    // spacing used here. One locked storey stays listed, the next to be built.
    layout->lockedRowsShown = 1;
    layout->rowHeight = kFloorRow;
    layout->rowSpacing = kFloorSpacing;
    layout->columnPadding = kColumnPadding;
    layout->maxColumnHeight = kMaxColumnHeight;
    layout->columnTop = kColumnTop;
    layout->belowColumn = kBelowColumn;
    layout->card = card;
    layout->column = column;
    layout->content = content;
    // Every row is built active, the top storey's first, so that each is created with the
    // scene; the layout hides the storeys far from being built when the panel opens.
    for (int storey = 0; storey < LevelFile::kStoreyCount; ++storey) {
        // Counts from the top of the list, so higher storeys come first. With 26 storeys, storey
        // 25 is at 16 and the lobby at 16 + 122 * 25 = 3066.
        const float top =
            kColumnPadding + (kFloorRow + kFloorSpacing) * (LevelFile::kStoreyCount - 1 - storey);
        RectTransform* rt = Element(content->transform(), "Floor " + std::to_string(storey), {0.5f, 1},
                                    {0, -top}, {kRowWidth - 20, kFloorRow});
        rt->pivot = {0.5f, 1};
        Paint(rt, L::row, kFloorRow / 2, false);
        auto* row = rt->gameObject()->AddComponent<FinanceFloorUI>();
        row->floorNumber = storey;
        RectTransform* plate = Element(rt->transform(), "Plate", {0, 0.5f}, {70, 0}, {96, 96});
        Paint(plate, Color::White(), 48, false);
        row->floorNumberTMP = Label(Element(plate->transform(), "Number", {0.5f, 0.5f}, {}, {86, 80}),
                                    storey == 0 ? "L" : std::to_string(storey), 56, HudLook::ink);
        row->floorMoneyAmount = Label(Element(rt->transform(), "Money", {1, 0.5f}, {-230, 0}, {320, 90}), "0",
                                      58, HudLook::money, Engine::TextAnchor::MiddleRight);
        row->lockedImage = Padlock(rt->transform(), {-70, 0});
        // Both lists grow in the same pass, from the lobby upwards, so index i is storey i in
        // each, although the rows run the other way on screen.
        ui->financeUIFloors.push_back(row);
        layout->rows.push_back(rt->gameObject());
    }
    // The last row has no spacing after it, hence the subtraction: 32 + 122 * 26 - 12 = 3192 units
    // for 26 storeys, which is the lobby's lower edge at 3176 plus the padding.
    content->sizeDelta.y =
        2 * kColumnPadding + (kFloorRow + kFloorSpacing) * LevelFile::kStoreyCount - kFloorSpacing;
    ui->floorsParent = content;

    // This and the two buttons are anchored to the card's bottom edge, so they follow it when the
    // height is refitted. The total's box ends 350 units up, inside the 380 reserved below the
    // column.
    RectTransform* total = Element(card->transform(), "Total", {0.5f, 0}, {0, 300}, {860, 100});
    ui->allMoney = Label(total, "0", 72, HudLook::money);
    RectTransform* collect = Button(card->transform(), "CollectAll", {0.5f, 0}, {-170, 150}, {440, 130},
                                    L::video, "COLLECT ALL", 54);
    ui->collectAllButton = collect->gameObject()->GetComponent<Engine::Button>();
    RectTransform* close =
        Button(card->transform(), "Close", {0.5f, 0}, {270, 150}, {300, 130}, L::close, "CLOSE", 54);
    ui->closeButton = close->gameObject()->GetComponent<Engine::Button>();
    holder->SetActive(false);
    return ui;
}

// Unlike in the office panels, the controller's own root is what it receives as `inputPanel`, with
// the card as `panel`, and nothing is switched off here. The dim background and the card are both
// painted to take touches. `limit` caps the characters the field accepts.
GamePlay::HotelManagement::HotelNameUI* NamePanel(GameObject& parent, int limit) {
    RectTransform* root = Stretched(parent.transform(), "HotelNameUI");
    auto* ui = root->gameObject()->AddComponent<GamePlay::HotelManagement::HotelNameUI>();
    Paint(Stretched(root->transform(), "Background"), HudLook::dim, 0, true);
    RectTransform* card = Element(root->transform(), "Card", {0.5f, 0.5f}, {0, -50}, {kCardWidth, 640});
    Paint(card, L::card, 64, true);
    Label(Element(card->transform(), "Title", {0.5f, 1}, {0, -80}, {860, 100}), "HOTEL NAME", 76,
          HudLook::ink);
    RectTransform* field = Element(card->transform(), "Field", {0.5f, 0.5f}, {0, 30}, {860, 150});
    Paint(field, L::row, 40, true);
    auto* input = field->gameObject()->AddComponent<Engine::InputField>();
    input->characterLimit = limit;
    input->caretColor = HudLook::ink;
    input->textComponent = Label(Element(field->transform(), "Text", {0.5f, 0.5f}, {}, {800, 120}), "", 72,
                                 HudLook::ink, Engine::TextAnchor::MiddleCenter, 0.5f);
    ui->inputField = input;
    RectTransform* save =
        Button(card->transform(), "Save", {0.5f, 0}, {-200, 110}, {380, 130}, L::video, "SAVE  AD", 56);
    ui->saveBtn = save->gameObject()->GetComponent<Engine::Button>();
    RectTransform* cancel =
        Button(card->transform(), "Cancel", {0.5f, 0}, {230, 110}, {340, 130}, L::close, "CANCEL", 56);
    ui->cancelBtn = cancel->gameObject()->GetComponent<Engine::Button>();
    ui->inputPanel = root;
    ui->panel = card;
    return ui;
}

}  // namespace

OfficePanels BuildOfficePanels(GameObject& uiSystems, int nameLengthLimit) {
    using namespace GamePlay::HotelManagement;
    OfficePanels panels;
    GameObject* offices = Stretched(uiSystems.transform(), "Offices")->gameObject();
    using Manager = RemoteSet::ConfigurableManagerData;
    using Hr = RemoteSet::ConfigurableHrData;
    // A row gets one pip per entry of its price or upgrade table, so a longer table lengthens the
    // row's pips without a change here. The count is taken once, while the panel is built.
    const auto pips = [](const auto& table) { return static_cast<int>(table.size()); };
    panels.manager = UpgradePanel<ManagerOffice::ManagerControllerUI>(
        *offices, "ManagerUI", "MANAGER",
        {{ActionType::PlayerCapacity, "Capacity", "CAPACITY", "+", L::buy,
          pips(Manager::PlayerCapacityUpgrade)},
         {ActionType::IncreaseBookingPrice, "Booking", "ROOM PRICE", "$", HudLook::money,
          pips(Manager::BookingPriceUpgradeAmount)},
         {ActionType::ChangeHotelName, "Name", "HOTEL NAME", "A", L::video, 0}});
    panels.hr = UpgradePanel<HrOffice::HrControllerUI>(
        *offices, "HrUI", "HUMAN RESOURCES",
        {{ActionType::HireHelper, "Hire", "HIRE BELLBOY", "+", L::video, pips(Hr::HirePrices)},
         {ActionType::IncreaseHelperSpeed, "Speed", "SPEED", ">", L::buy, pips(Hr::SpeedUpgradeAmount)},
         {ActionType::IncreaseHelperCapacity, "Capacity", "CAPACITY", "#", HudLook::gear,
          pips(Hr::CapacityUpgradeAmount)}});
    panels.finance = FinancePanel(*offices);
    panels.hotelName = NamePanel(*offices, nameLengthLimit);
    return panels;
}

}  // namespace Halcyra::Level
