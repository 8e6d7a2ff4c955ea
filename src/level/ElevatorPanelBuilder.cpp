#include "level/ElevatorPanelBuilder.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "level/ElevatorPanelLayout.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {
namespace {

using ElevatorSystem::ElevatorUI;
using ElevatorSystem::ElevatorUIFloor;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;

// Canvas units of the 2436-unit-high phone canvas; the card's and column's heights follow
// the list (ElevatorPanelLayout), these are the sizes with every storey listed.
constexpr float kCardWidth = 820;
constexpr float kColumnWidth = 700, kMaxColumnHeight = 1300, kColumnTop = 190, kBelowColumn = 270;
constexpr float kCardHeight = kColumnTop + kMaxColumnHeight + kBelowColumn;
constexpr float kRowWidth = 660, kRowHeight = 140, kRowSpacing = 18, kColumnPadding = 16, kMoreHeight = 80;
constexpr Color kMoreInk{HudLook::ink.r, HudLook::ink.g, HudLook::ink.b, 0.55f};

// A padlock drawn from rounded rectangles: a grey bow over a gold body with a keyhole.
GameObject* Padlock(Transform* parent, Vector2 at) {
    RectTransform* lock = Element(parent, "Padlock", {1, 0.5f}, at, {84, 96});
    RectTransform* bow = Element(lock->transform(), "Bow", {0.5f, 1}, {0, -26}, {56, 56});
    Paint(bow, HudLook::ink, 28, false);
    Paint(Element(bow->transform(), "Hole", {0.5f, 0.5f}, {0, -4}, {32, 36}), ElevatorPanelLook::row, 16,
          false);
    RectTransform* body = Element(lock->transform(), "Body", {0.5f, 0}, {0, 30}, {80, 60});
    Paint(body, ElevatorPanelLook::gold, 14, false);
    Paint(Element(body->transform(), "Keyhole", {0.5f, 0.5f}, {}, {14, 24}), HudLook::ink, 7, false);
    return lock->gameObject();
}

// A video marker: a blue pill reading "AD", and around it the ring that stands for the
// video's availability. Children draw over their parent, so the ring comes first and the pill
// over it: the ring shows as the pill's white border instead of covering it.
void VideoMarker(Transform* parent, Vector2 at, ElevatorUIFloor& floor) {
    RectTransform* marker = Element(parent, "Video", {1, 0.5f}, at, {132, 92});
    RectTransform* ring = Element(marker->transform(), "Ring", {0.5f, 0.5f}, {}, {148, 108});
    Paint(ring, Color{1, 1, 1, 0.9f}, 54, false);
    Paint(Element(marker->transform(), "Pill", {0.5f, 0.5f}, {}, {132, 92}), ElevatorPanelLook::video, 46,
          false);
    RectTransform* play = Element(marker->transform(), "Label", {0.5f, 0.5f}, {}, {110, 72});
    Label(play, "AD", 52, Color::White());
    floor.rewardedImage = marker->gameObject();
    floor.spinner = ring->gameObject();
}

ElevatorUIFloor* Row(Transform* content, int storey, float top) {
    RectTransform* rt =
        Element(content, "Floor " + std::to_string(storey), {0.5f, 1}, {0, -top}, {kRowWidth, kRowHeight});
    rt->pivot = {0.5f, 1};
    Paint(rt, ElevatorPanelLook::row, kRowHeight / 2, true);
    auto* button = rt->gameObject()->AddComponent<Engine::Button>();
    auto* floor = rt->gameObject()->AddComponent<ElevatorUIFloor>();
    floor->floorNumber = storey;
    floor->moveButton = button;
    floor->floorNumberBackgroundDefaultColor = ElevatorPanelLook::plate;
    floor->disabledFloorNumberBackgroundColor = ElevatorPanelLook::disabled;

    RectTransform* plate = Element(rt->transform(), "Plate", {0, 0.5f}, {76, 0}, {112, 112});
    floor->floorNumberBackground = Paint(plate, ElevatorPanelLook::plate, 56, false);
    RectTransform* number = Element(plate->transform(), "Number", {0.5f, 0.5f}, {}, {100, 90});
    floor->floorNumberTMP = Label(number, storey == 0 ? "L" : std::to_string(storey), 64, HudLook::ink);

    RectTransform* kind = Element(rt->transform(), "Kind", {0, 0.5f}, {330, 0}, {340, 90});
    floor->floorName =
        Label(kind, storey == 0 ? "LOBBY" : "", 58, HudLook::ink, Engine::TextAnchor::MiddleLeft);

    floor->lockedImage = Padlock(rt->transform(), {-80, 0});
    VideoMarker(rt->transform(), {-90, 0}, *floor);
    return floor;
}

}  // namespace

void BuildElevatorPanel(GameObject& uiSystems, const HudSettings& settings) {
    // The panel's manager stays active while the panel itself is closed.
    RectTransform* root = Stretched(uiSystems.transform(), "ElevatorUI");
    auto* ui = root->gameObject()->AddComponent<ElevatorUI>();
    RectTransform* panel = Stretched(root->transform(), "Panel");
    // Invisible until the scene starts and the panel closes itself (see ElevatorUI::Start).
    panel->transform()->setLocalScale({0, 0, 1});
    ui->panelHolder = panel->gameObject();

    RectTransform* background = Stretched(panel->transform(), "Background");
    Paint(background, HudLook::dim, 0, true);  // takes every touch: the joystick stays still

    // Under the safe band at the top, with the banner's room kept free at the bottom.
    const float inset = std::max(settings.topSafeInset, 0.0f);
    RectTransform* card =
        Element(panel->transform(), "Card", {0.5f, 0.5f}, {0, -inset / 2 + 40}, {kCardWidth, kCardHeight});
    Paint(card, ElevatorPanelLook::card, 64, true);
    Label(Element(card->transform(), "Title", {0.5f, 1}, {0, -100}, {700, 120}), "ELEVATOR", 84,
          HudLook::ink);

    RectTransform* column =
        Element(card->transform(), "Column", {0.5f, 1}, {0, -kColumnTop}, {kColumnWidth, kMaxColumnHeight});
    column->pivot = {0.5f, 1};
    column->gameObject()->AddComponent<Engine::RectMask>();
    auto* scroll = column->gameObject()->AddComponent<Engine::ScrollColumn>();
    RectTransform* content = Element(column->transform(), "Floors", {0.5f, 1}, {}, {kColumnWidth, 0});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    // Rows are placed here rather than by the column, so that the scroll range is known
    // before the first layout (a headless run never lays out).
    scroll->arrangeChildren = false;
    auto* layout = root->gameObject()->AddComponent<ElevatorPanelLayout>();
    layout->rowHeight = kRowHeight;
    layout->rowSpacing = kRowSpacing;
    layout->columnPadding = kColumnPadding;
    layout->moreHeight = kMoreHeight;
    layout->maxColumnHeight = kMaxColumnHeight;
    layout->columnTop = kColumnTop;
    layout->belowColumn = kBelowColumn;
    layout->card = card;
    layout->column = column;
    layout->content = content;
    RectTransform* more =
        Element(content->transform(), "More", {0.5f, 1}, {0, -kColumnPadding}, {kRowWidth, kMoreHeight});
    more->pivot = {0.5f, 1};
    Label(more, "MORE FLOORS TO BUILD", 44, kMoreInk);
    more->gameObject()->SetActive(false);
    layout->more = more->gameObject();
    // Every button is built and placed here, active, so that each is created and loaded with
    // the scene; the layout hides the storeys far from being built when the panel opens.
    layout->rows.resize(LevelFile::kStoreyCount);
    float top = kColumnPadding;
    for (int storey = LevelFile::kStoreyCount - 1; storey >= 0; --storey) {
        layout->rows[static_cast<std::size_t>(storey)] = Row(content->transform(), storey, top)->gameObject();
        top += kRowHeight + kRowSpacing;
    }
    content->sizeDelta.y = top - kRowSpacing + kColumnPadding;
    ui->floorsParent = content;
    ui->floorsColumn = scroll;

    RectTransform* exit = Element(card->transform(), "ExitButton", {0.5f, 0}, {0, 130}, {560, 150});
    Paint(exit, ElevatorPanelLook::exit, 75, true);
    Label(Element(exit->transform(), "Text", {0.5f, 0.5f}, {}, {500, 120}), "EXIT", 68, Color::White());
    ui->exitButton = exit->gameObject()->AddComponent<Engine::Button>();
}

}  // namespace Halcyra::Level
