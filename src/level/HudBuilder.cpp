#include "level/HudBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/FillBar.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/PromptManager.h"
#include "framework/ui/UIManager.h"
#include "game/config/RemoteConfigManager.h"
#include "game/monetization/RwManager.h"
#include "game/rooms/KeyImageSpawner.h"
#include "game/rooms/RoomNumberHolder.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "game/tutorial/FtueUI.h"
#include "game/tutorial/PathFtue.h"
#include "game/ui/JoystickGraphic.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ToggleSwitcher.h"
#include "level/BuildPanelBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Text;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::UIImage;
using Engine::Vector2;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;

// All sizes are canvas units of the 2436-unit-high phone canvas (about 0.48 px per unit on
// a 540 × 1170 screen, 0.96 on 1080 × 2340).

/// A text filling `parent` (less `inset` on every side).
Text* InnerLabel(Transform* parent, const std::string& text, float size, Color color, float inset = 12.0f,
                 TextAnchor alignment = TextAnchor::MiddleCenter) {
    // On a stretched rectangle sizeDelta is added to the parent's size, so a negative value makes
    // a margin: the default inset of 12 gives a text 24 units narrower and lower than its parent,
    // 12 on each side.
    RectTransform* rt = Stretched(parent, "Text");
    rt->sizeDelta = {-2 * inset, -2 * inset};
    return Label(rt, text, size, color, alignment);
}

// Makes the painted, clickable rectangle without a caption and returns its Button, which the
// caller stores in a component field and labels itself. A radius of half the height gives round
// ends, as with the 150-unit-high end panel buttons and their radius of 75.
Engine::Button* MakeButton(Transform* parent, const char* name, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color, float radius) {
    RectTransform* rt = Element(parent, name, anchor, position, size);
    Paint(rt, color, radius);
    return rt->gameObject()->AddComponent<Engine::Button>();
}

/// A flat gear: a toothed disc with a hole, built from round rectangles (eight square teeth
/// around the rim read as a cog at HUD size).
void DrawGear(Transform* parent, Color body, Color hole, float diameter) {
    // Everything hangs under one centred icon object and scales with `diameter`. The order
    // matters, since later siblings cover earlier ones: teeth, then the disc over their inner
    // ends, then the hole.
    RectTransform* icon = Element(parent, "Icon", {0.5f, 0.5f}, {}, {diameter, diameter});
    const float tooth = diameter * 0.24f;
    const float rim = diameter * 0.40f;
    // The teeth sit 45 degrees apart on a circle of radius `rim` and are not rotated. For a
    // diameter of 92 the first one is centred 36.8 from the middle and is 22.1 wide, so it reaches
    // out to 47.8, about 12 units beyond the disc's radius of 35.9.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        Paint(Element(icon->transform(), "Tooth", {0.5f, 0.5f}, {rim * std::cos(a), rim * std::sin(a)},
                      {tooth, tooth}),
              body, tooth * 0.2f, false);
    }
    Paint(Element(icon->transform(), "Disc", {0.5f, 0.5f}, {}, {diameter * 0.78f, diameter * 0.78f}), body,
          diameter * 0.39f, false);
    // The hole is not cut out but painted on top, so `hole` has to be the colour of whatever lies
    // behind the gear; BuildSettings passes the button's own colour.
    Paint(Element(icon->transform(), "Hole", {0.5f, 0.5f}, {}, {diameter * 0.32f, diameter * 0.32f}), hole,
          diameter * 0.16f, false);
}

/// A flat pointing hand (index finger up) with a dark outline, pivot at the fingertip so
/// that the path points are where the finger touches.
RectTransform* DrawHand(Transform* parent) {
    RectTransform* hand = Element(parent, "Hand", {0.5f, 0.5f}, {}, {180, 260});
    // 0.42 of the 180-unit width is 75.6, the centre line of the finger at x = 76 in the table
    // below. The press ring is anchored at the same fraction, so pivot, ring and finger must be
    // moved together.
    hand->pivot = {0.42f, 1.0f};
    // First child, so drawn under the finger: the ring that shows a press at the fingertip.
    RectTransform* ring = Element(hand->transform(), "PressRing", {0.42f, 1.0f}, {}, {130, 130});
    Paint(ring, Color{1, 1, 1, 0.5f}, 65, false);
    const Color outline = HudLook::ink;
    const Color skin{1.0f, 1.0f, 1.0f, 1.0f};
    struct Part {
        const char* name;
        Vector2 at;  // centre, from the hand's bottom-left
        Vector2 size;
        float radius;
    };
    // The parts overlap on purpose: their union is the silhouette of the hand, and no single part
    // is meant to be seen with an edge of its own.
    const Part parts[] = {
        {"Finger", {76, 190}, {54, 150}, 27},   {"Palm", {96, 78}, {150, 140}, 44},
        {"Knuckle1", {118, 140}, {44, 70}, 22}, {"Knuckle2", {152, 128}, {40, 64}, 20},
        {"Thumb", {26, 96}, {52, 96}, 26},
    };
    // The outline of all parts has to be finished before the first skin part. Drawn part by part,
    // the dark rim of the palm would run across the finger. Each name therefore occurs twice under
    // the hand.
    for (float grow : {10.0f, 0.0f})  // the outline first, then the skin on top
        for (const Part& p : parts) {
            RectTransform* rt =
                Element(hand->transform(), p.name, {0, 0}, p.at, p.size + Vector2{grow, grow});
            // Growing the size by 10 adds 5 units on each side, and the radius grows by the same 5
            // so that the rim keeps an even width around the corners: the finger goes from 54 ×
            // 150 with radius 27 to 64 × 160 with radius 32.
            Paint(rt, grow > 0 ? outline : skin, p.radius + grow * 0.5f, false);
        }
    return hand;
}

// The counter rewrites its text from its own add and spend calls only, so a balance written
// straight to the store (a script's pref-set) stayed unseen until the next change. This puts
// the text right once the balance has held for a frame, the pace of the counter's own rewrite.
class BalanceFollower : public Engine::Component {
public:
    Engine::Handle<Zember::Ostrin::UI::Currency::CurrencyUI> counter;

    void LateUpdate() override {
        const int balance = Zember::Ostrin::Economy::GameEconomy::PlayerMoney();
        if (balance != seen_) {
            seen_ = balance;
            settled_ = false;
            return;
        }
        if (settled_) return;
        settled_ = true;
        auto* c = counter.get();
        if (c && c->MoneyText() != Zember::Ostrin::ExtensionFunctions::FormatMoney(balance))
            c->SetMoneyText(balance);
    }

private:
    int seen_ = std::numeric_limits<int>::min();
    bool settled_ = true;
};

void BuildCurrency(GameObject& root, float top) {
    Transform* existing = root.transform()->Find("CurrencyUI");
    GameObject* go = existing ? existing->gameObject() : GameObject::Create("CurrencyUI", root.transform());
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->anchoredPosition = {0, top - 130};
    rt->sizeDelta = {540, 124};
    Paint(rt, HudLook::counter, 62);

    RectTransform* icon = Element(go->transform(), "MoneyIcon", {0, 0.5f}, {68, 0}, {104, 104});
    Paint(icon, HudLook::money, 52, false);
    InnerLabel(icon->transform(), "$", 72, Color::White(), 6);

    Transform* textObject = go->transform()->Find("PlayerMoney");
    GameObject* money =
        textObject ? textObject->gameObject() : GameObject::Create("PlayerMoney", go->transform());
    auto* textRect = money->GetComponent<RectTransform>();
    if (!textRect) textRect = money->AddComponent<RectTransform>();
    textRect->StretchToParent();
    textRect->anchoredPosition = {62, 0};  // right of the icon
    textRect->sizeDelta = {-164, -20};
    Text* text = Label(textRect, "", 78, HudLook::ink);

    auto* counter = go->GetComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
    if (!counter) counter = go->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
    counter->moneyText = text;
    counter->target = icon->transform();
    if (!go->GetComponent<BalanceFollower>()) go->AddComponent<BalanceFollower>()->counter = counter;

    // The flying icon copied into the pool: the same green coin, as a template outside the
    // scene so that the copies are the only live ones.
    if (Engine::World* world = Engine::World::CurrentOrNull()) {
        GameObject* tmpl = world->CreateTemplate("MoneyIcon");
        auto* tr = tmpl->AddComponent<RectTransform>();
        tr->sizeDelta = {72, 72};
        Paint(tr, HudLook::money, 36, false);
        counter->moneyIconTemplate = tmpl;
    }
}

// Builds a full-screen dimmed panel with a centred card and returns it still active. The title is
// anchored to the card's top and the button to its bottom, so a change of the card's height moves
// them apart or together. `buttonName` is what the HUD looks for, so it has to agree with the
// lookup there.
GameObject* BuildEndPanel(Transform* parent, const char* name, const char* title, const char* buttonName,
                          const char* buttonText, Color buttonColor) {
    RectTransform* panel = Stretched(parent, name);
    Paint(panel, HudLook::dim);
    RectTransform* cardRect = Element(panel->transform(), "Card", {0.5f, 0.5f}, {0, 80}, {880, 620});
    Paint(cardRect, HudLook::card, 56);
    Label(Element(cardRect->transform(), "Title", {0.5f, 1.0f}, {0, -140}, {780, 140}), title, 92,
          HudLook::ink);
    Engine::Button* button =
        MakeButton(cardRect->transform(), buttonName, {0.5f, 0.0f}, {0, 150}, {560, 150}, buttonColor, 75);
    InnerLabel(button->transform(), buttonText, 64, Color::White(), 18);
    return panel->gameObject();
}

// The room-number strip at the right edge (slid out, its panel 170 units right of the edge,
// until an entry shows) with its 30 hidden entries, and the layer the key icons fly in. It
// stands on the banner, over the ground in front of the storey: higher up it covered the
// stairs and the storey's prices. Enlarged, it grows upwards.
void BuildRoomStrip(Transform* hud) {
    using Halcyra::GamePlay::RoomSystem::KeyImageSpawner;
    using Halcyra::GamePlay::RoomSystem::RoomNumberHolder;
    using Halcyra::GamePlay::RoomSystem::RoomNumbersScrollUI;
    // Entries are one enlargement step apart, and the list shows three before it is enlarged.
    constexpr float kSpacing = 12.0f, kRow = RoomNumbersScrollUI::HeightIncreaseRate - kSpacing;
    constexpr float kList = 3 * RoomNumbersScrollUI::HeightIncreaseRate;
    constexpr float kWidth = 190.0f, kHeight = kList + 110.0f;

    RectTransform* strip = Stretched(hud, "RoomNumbersScrollUI");
    auto* scroll = strip->gameObject()->AddComponent<RoomNumbersScrollUI>();
    RectTransform* panel = Element(
        strip->transform(), "PanelHolder", {1.0f, 0.0f},
        {-kWidth * 0.5f - 24, Halcyra::Monetization::RwManager::kBannerHeight + 40}, {kWidth, kHeight});
    panel->pivot = {0.5f, 0.0f};
    Paint(panel, HudLook::card, 36);
    scroll->panelHolder = panel;
    scroll->clickTrigger = panel->gameObject()->AddComponent<Engine::PointerEventTrigger>();
    RectTransform* title = Element(panel->transform(), "Title", {0.5f, 1.0f}, {0, -40}, {kWidth, 60});
    Label(title, "ROOMS", 40, HudLook::ink);

    RectTransform* area =
        Element(panel->transform(), "ScrollArea", {0.5f, 1.0f}, {0, -80}, {kWidth - 24, kList});
    area->pivot = {0.5f, 1.0f};
    auto* column = area->gameObject()->AddComponent<Engine::ScrollColumn>();
    column->spacing = kSpacing;
    RectTransform* page = Element(area->transform(), "Page", {0.5f, 1.0f}, {0, 0}, {kWidth - 24, kList});
    page->pivot = {0.5f, 1.0f};
    column->content = page;
    scroll->scrollArea = area;
    scroll->page = page;
    RectTransform* bar = Element(panel->transform(), "ScrollBar", {1.0f, 1.0f}, {-8, -80}, {8, kList});
    bar->pivot = {1.0f, 1.0f};
    Paint(bar, HudLook::track, 4, false);
    scroll->scrollBar = bar;

    for (int i = 0; i < RoomNumbersScrollUI::kDefaultHolderCapacity; ++i) {
        RectTransform* row =
            Element(page->transform(), "RoomNumber", {0.5f, 1.0f}, {0, 0}, {kWidth - 40, kRow});
        Paint(row, HudLook::on, kRow / 2, false);
        auto* holder = row->gameObject()->AddComponent<RoomNumberHolder>();
        holder->numberText =
            InnerLabel(row->transform(), RoomNumberHolder::kUnusedText, 36, Color::White(), 4);
        row->gameObject()->SetActive(false);
        scroll->roomNumberHolders.emplace_back(holder);
    }

    RectTransform* keys = Stretched(hud, "KeyImageSpawner");
    auto* spawner = keys->gameObject()->AddComponent<KeyImageSpawner>();
    spawner->roomUIPanel = panel;
    GameObject* key = Engine::World::Current().CreateTemplate("Key");
    auto* keyRect = key->AddComponent<RectTransform>();
    keyRect->sizeDelta = {90, 90};
    Paint(keyRect, HudLook::gear, 45, false);
    RectTransform* bit = Element(key->transform(), "Bit", {0.5f, 0.5f}, {0, 0}, {36, 36});
    Paint(bit, Color::White(), 18, false);
    spawner->key = key;
}

// Creation order is drawing order here too: the level label, progress bar and room strip lie under
// the tap-to-start veil, and the two end panels lie over it.
Zember::Ostrin::UI::InGameUI* BuildInGameUI(GameObject& root, float top) {
    RectTransform* hud = Stretched(root.transform(), "InGameUI");
    auto* inGame = hud->gameObject()->AddComponent<Zember::Ostrin::UI::InGameUI>();

    // Measured down from the safe band, the money counter covers 68 to 192, this pill 221 to 303
    // and the progress bar 330 to 370. A change to one of them must keep these gaps.
    RectTransform* levelPill =
        Element(hud->transform(), "LevelLabel", {0.5f, 1.0f}, {0, top - 262}, {320, 82});
    Paint(levelPill, HudLook::label, 41, false);
    Text* level = InnerLabel(levelPill->transform(), "LEVEL 1", 50, Color::White(), 10);
    // InnerLabel names each of its objects "Text"; this one gets a name of its own, by which it
    // can be found.
    level->gameObject()->setName("LevelText");
    inGame->levelText = level;

    // The progress bar under the level label; panels that need it activate it.
    RectTransform* bar = Element(hud->transform(), "Fillbar", {0.5f, 1.0f}, {0, top - 350}, {520, 40});
    Paint(bar, HudLook::track, 20, false);
    RectTransform* fill = Stretched(bar->transform(), "Fill");
    UIImage* fillImage = Paint(fill, Color::White(), 20, false);
    fillImage->type = Engine::ImageType::Filled;
    auto* fillBar = bar->gameObject()->AddComponent<Zember::Ostrin::UI::FillBar>();
    fillBar->fillImage = fillImage;
    bar->gameObject()->SetActive(false);

    BuildRoomStrip(hud->transform());

    RectTransform* overlay = Stretched(hud->transform(), "TapToStart");
    Paint(overlay, HudLook::overlay);
    // The trigger sits on the stretched veil and not on the caption, so the area that takes the
    // tap is the size of the screen.
    inGame->tapToStartEventTrigger = overlay->gameObject()->AddComponent<Engine::PointerEventTrigger>();
    RectTransform* title = Element(overlay->transform(), "Title", {0.5f, 0.5f}, {0, -260}, {1000, 150});
    Label(title, "TAP TO START", 108, Color::White());
    Label(Element(overlay->transform(), "Hint", {0.5f, 0.5f}, {0, -380}, {1000, 80}),
          "drag to move the porter", 54, Color{1, 1, 1, 0.9f});

    // The end panels' buttons are found inside them when the HUD starts.
    inGame->successPanel = BuildEndPanel(hud->transform(), "SuccessPanel", "LEVEL COMPLETE", "ContinueButton",
                                         "CONTINUE", HudLook::on);
    inGame->failPanel =
        BuildEndPanel(hud->transform(), "FailPanel", "LEVEL FAILED", "RetryButton", "RETRY", HudLook::gear);
    return inGame;
}

// Needs the finished InGameUI, because the joystick hint subscribes to its level start event.
void BuildTutorialHints(GameObject& root, Zember::Ostrin::UI::InGameUI& inGame) {
    RectTransform* holder = Stretched(root.transform(), "FtueUI");
    auto* ftue = holder->gameObject()->AddComponent<Tutorial::FtueUI>();

    RectTransform* group = Stretched(holder->transform(), "JoystickFtue");
    auto* path = group->gameObject()->AddComponent<Tutorial::PathFtue>();
    // A drag on the lower half of the screen, where the joystick takes touches: rest at A,
    // press at B, drag through C, lift at D.
    const struct {
        const char* name;
        Vector2 at;
        bool press;
    } stops[] = {{"PointA", {-160, -620}, false},
                 {"PointB", {-160, -760}, true},
                 {"PointC", {200, -700}, true},
                 {"PointD", {200, -560}, false}};
    // Each stop becomes a tiny object without an image, so the path is given by transforms that
    // follow the canvas layout. The heights, -560 to -760 from the centre, lie inside the lower
    // half, which runs from 0 to -1218.
    for (const auto& stop : stops) {
        RectTransform* point = Element(group->transform(), stop.name, {0.5f, 0.5f}, stop.at, {1, 1});
        Tutorial::PathFtue::PathPoint p;
        p.shouldFingerPress = stop.press;
        p.target = point->transform();
        p.handSpeed = 520.0f;
        path->points.push_back(p);
    }
    RectTransform* hand = DrawHand(group->transform());
    path->handT = hand;
    // The result of Find is used unchecked; it relies on DrawHand having made a direct child of
    // this name.
    path->pressMarker = hand->transform()->Find("PressRing")->gameObject();
    group->gameObject()->SetActive(false);  // the porter's input shows it at start

    // The other two hint groups are empty and inactive, under the names that FtueUI itself
    // defines.
    for (const char* name : {Tutorial::FtueUI::kPathDragDropFtue, Tutorial::FtueUI::kDragFtue})
        Stretched(holder->transform(), name)->gameObject()->SetActive(false);

    // The overlay's tap is the player's first touch as well: the hint ends with it.
    Engine::Handle<Tutorial::FtueUI> hints = ftue;
    // The callback holds a handle instead of the raw pointer and tests it at each call, so it does
    // nothing when the hints are gone before the event comes.
    inGame.OnLevelStart.Add(ftue, [hints] {
        if (hints) hints->JoystickFtue(false);
    });
}

/// A settings row: the whole row is the button; the switch on its right only shows.
UI::ToggleSwitcher* BuildSwitchRow(Transform* parent, const char* name, const char* text,
                                   Engine::Handle<Engine::Button>& button) {
    Engine::Button* row = MakeButton(parent, name, {0.5f, 0.5f}, {}, {800, 150}, HudLook::row, 36);
    button = row;
    RectTransform* labelRect = Element(row->transform(), "Label", {0, 0.5f}, {260, 0}, {440, 110});
    Label(labelRect, text, 56, HudLook::ink, TextAnchor::MiddleLeft);

    RectTransform* track = Element(row->transform(), "Switch", {1, 0.5f}, {-130, 0}, {180, 84});
    Paint(track, HudLook::track, 42, false);
    RectTransform* fill = Stretched(track->transform(), "Fill");
    UIImage* fillImage = Paint(fill, HudLook::on, 42, false);
    fillImage->type = Engine::ImageType::Filled;
    fillImage->fillMethod = Engine::FillMethod::Horizontal;
    // The knob's centre travels a space narrower than the track, so that at either end the
    // knob sits inside the track with a small margin: onPosX = space/2 − 0.15 × knob.
    const float knob = 68.0f;
    const float space = 180.0f - 2.0f * 8.0f - 0.7f * knob;
    RectTransform* spaceRect = Element(track->transform(), "Space", {0.5f, 0.5f}, {}, {space, 84});
    RectTransform* handle = Element(spaceRect->transform(), "Handle", {0.5f, 0.5f}, {}, {knob, knob});
    Paint(handle, Color::White(), knob * 0.5f, false);

    auto* toggle = track->gameObject()->AddComponent<UI::ToggleSwitcher>();
    toggle->handle = handle;
    toggle->toggleSpace = spaceRect;
    toggle->fillBar = fillImage;
    return toggle;
}

// The settings card, sized to the rows it shows. The restore and no-ads buttons come and go
// while the game runs (platform, an offer declined, a purchase), so the card is laid out again
// whenever the set of shown rows changes, not once when it is built.
class SettingsCardLayout : public Engine::Component {
public:
    static constexpr float kWidth = 920.0f;
    static constexpr float kCentreY = 30.0f;  ///< Card centre above the screen's (units).
    static constexpr float kPadding = 44.0f;  ///< Card edge to the header and the last row.
    static constexpr float kHeader = 120.0f;  ///< Title and close button.
    static constexpr float kGap = 24.0f;      ///< Between rows.

    Engine::Handle<RectTransform> card, title, close;
    std::vector<Engine::Handle<RectTransform>> rows;  ///< Top to bottom.

    void Awake() override { Layout(); }
    void LateUpdate() override {
        if (ShownRows() != laidOut_) Layout();
    }

private:
    std::uint32_t ShownRows() const {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && rows[i]->gameObject()->activeSelf()) bits |= 1u << i;
        return bits;
    }
    void Layout() {
        laidOut_ = ShownRows();
        float height = 2 * kPadding + kHeader;
        for (const auto& row : rows)
            if (row && row->gameObject()->activeSelf()) height += kGap + row->sizeDelta.y;
        const float top = kCentreY + height / 2;
        if (card) {
            card->anchoredPosition = {0, kCentreY};
            card->sizeDelta = {kWidth, height};
        }
        const float headerY = top - kPadding - kHeader / 2;
        if (title) title->anchoredPosition = {0, headerY};
        if (close) close->anchoredPosition = {kWidth / 2 - kPadding / 2 - close->sizeDelta.x / 2, headerY};
        float y = top - kPadding - kHeader;
        for (const auto& row : rows) {
            if (!row || !row->gameObject()->activeSelf()) continue;
            y -= kGap;
            row->anchoredPosition = {0, y - row->sizeDelta.y / 2};
            y -= row->sizeDelta.y;
        }
    }

    std::uint32_t laidOut_ = ~0u;
};

RectTransform* RectOf(const Engine::Component* c) {
    return c ? c->GetComponent<RectTransform>() : nullptr;
}

void BuildSettings(GameObject& root, float top) {
    auto* settings = root.AddComponent<UI::SettingsUI>();

    Engine::Button* gear = MakeButton(root.transform(), "SettingsButton", {1, 1}, {-96, top - 130},
                                      {132, 132}, HudLook::gear, 66);
    DrawGear(gear->transform(), Color::White(), HudLook::gear, 92);
    settings->gearButton = gear;

    RectTransform* panel = Stretched(root.transform(), "SettingsPanel");
    settings->panelHolder = panel;
    RectTransform* background = Stretched(panel->transform(), "Background");
    Paint(background, HudLook::dim);
    settings->closePanel = background->gameObject()->AddComponent<Engine::Button>();

    RectTransform* card =
        Element(panel->transform(), "Card", {0.5f, 0.5f}, {}, {SettingsCardLayout::kWidth, 0});
    Paint(card, HudLook::card, 56);
    RectTransform* title = Element(panel->transform(), "Title", {0.5f, 0.5f}, {}, {700, 120});
    Label(title, "SETTINGS", 84, HudLook::ink);
    Engine::Button* close =
        MakeButton(panel->transform(), "CloseButton", {0.5f, 0.5f}, {}, {120, 120}, HudLook::close, 60);
    InnerLabel(close->transform(), "X", 64, Color::White(), 14);
    settings->closeButton = close;

    settings->vibrationToggle =
        BuildSwitchRow(panel->transform(), "VibrationToggle", "VIBRATION", settings->vibrationButton);
    settings->soundToggle = BuildSwitchRow(panel->transform(), "SoundToggle", "SOUND", settings->soundButton);
    settings->joystickToggle =
        BuildSwitchRow(panel->transform(), "JoystickToggle", "JOYSTICK", settings->joystickButton);

    Engine::Button* restore =
        MakeButton(panel->transform(), "RestoreButton", {0.5f, 0.5f}, {}, {800, 140}, HudLook::restore, 70);
    InnerLabel(restore->transform(), "RESTORE PURCHASES", 50, Color::White(), 18);
    settings->restorePurchaseButton = restore;

    Engine::Button* noAds =
        MakeButton(panel->transform(), "NoAdsButton", {0.5f, 0.5f}, {}, {800, 140}, HudLook::noAds, 70);
    InnerLabel(noAds->transform(), "NO ADS", 56, Color::White(), 18);
    settings->noAdsIconBtn = noAds;

    auto* layout = panel->gameObject()->AddComponent<SettingsCardLayout>();
    layout->card = card;
    layout->title = title;
    layout->close = RectOf(close);
    for (const Engine::Component* row : std::initializer_list<const Engine::Component*>{
             settings->vibrationButton.get(), settings->soundButton.get(), settings->joystickButton.get(),
             restore, noAds})
        layout->rows.emplace_back(RectOf(row));
}

void BuildJoystickGraphic(GameObject& root) {
    RectTransform* area = Stretched(root.transform(), "JoystickGraphic");
    auto* graphic = area->gameObject()->AddComponent<UI::JoystickGraphic>();
    // Anchored to the lower left corner with no offset, so that a position set later counts from
    // there. The handle is a child of the base and moves and hides with it.
    RectTransform* base = Element(area->transform(), "Base", {0, 0}, {}, {200, 200});
    Paint(base, Color{1, 1, 1, 0.32f}, 100, false);
    RectTransform* handle = Element(base->transform(), "Handle", {0.5f, 0.5f}, {}, {90, 90});
    Paint(handle, Color{1, 1, 1, 0.9f}, 45, false);
    graphic->base = base;
    graphic->handle = handle;
    // Only the base is hidden. The component sits on the parent, which stays active and so can
    // show the base again.
    base->gameObject()->SetActive(false);
}

}  // namespace

void BuildHud(GameObject& uiSystems, const HudSettings& settings) {
    // These three may already be on the scene's root and are added only when missing. The two
    // managers below are added without a check, so a root should be built once.
    if (!uiSystems.GetComponent<RectTransform>()) uiSystems.AddComponent<RectTransform>();
    if (!uiSystems.GetComponent<Engine::CanvasScaler>()) uiSystems.AddComponent<Engine::CanvasScaler>();
    if (!uiSystems.GetComponent<Engine::Canvas>()) uiSystems.AddComponent<Engine::Canvas>();
    // Set before the manager exists, so that it can ask from its creation on. The function reads
    // the flag at each call, so a later change of the remote configuration is seen. It is set on
    // the class and not on one manager, so it holds for the whole process.
    Zember::Ostrin::UI::UIManager::SetDebugModeProvider(
        [] { return Halcyra::RemoteSet::RemoteConfigManager::IsDebugMode; });
    uiSystems.AddComponent<Zember::Ostrin::UI::UIManager>();
    uiSystems.AddComponent<Zember::Ostrin::UI::PromptManager>();

    // Drawing order is sibling order: the joystick under everything, then the HUD and its
    // overlay, the tutorial hand over the overlay, the gear and the settings panel; the
    // money counter moves itself on top when it is created.
    // Top-anchored elements are laid out from the lower edge of the safe band.
    const float top = -std::max(settings.topSafeInset, 0.0f);
    BuildJoystickGraphic(uiSystems);
    Zember::Ostrin::UI::InGameUI* inGame = BuildInGameUI(uiSystems, top);
    BuildTutorialHints(uiSystems, *inGame);
    BuildSettings(uiSystems, top);
    BuildBuildPanel(uiSystems, top);
    BuildCurrency(uiSystems, top);
}

}  // namespace Halcyra::Level
