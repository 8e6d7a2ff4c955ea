#include "level/BuildPanelBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorPrompt.h"
#include "game/unlocks/SpinnerBtn.h"
#include "level/HudBuilder.h"
#include "level/hotel/SpinnerDots.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;
using GamePlay::FloorSystem::FloorType;

// The fixed look of one card. `title` is the heading, the element's name and, by its first letter,
// the badge text, so it must not be empty and should differ from its siblings' names.
struct TypeLook {
    FloorType type;
    const char* title;
    const char* line;
    Color badge;
};

// The order here becomes the order of `floorPrompts`, so moving an entry changes which cards come
// first.
constexpr TypeLook kTypes[] = {
    {FloorType::ROOMS, "ROOMS", "Guest rooms", {0.96f, 0.55f, 0.42f, 1}},
    {FloorType::SPA, "SPA", "Towels and massage", {0.36f, 0.78f, 0.72f, 1}},
    {FloorType::POOL, "POOL", "Swim and relax", {0.29f, 0.56f, 0.89f, 1}},
    {FloorType::DINER, "DINER", "Food for guests", {0.95f, 0.61f, 0.29f, 1}},
    {FloorType::GYM, "GYM", "Stay in shape", {0.61f, 0.43f, 0.87f, 1}},
};

// Root, shadow and face share this size. With slots 440 apart (450, 10, -430), a height of 400
// leaves a gap of 40 between cards.
constexpr Vector2 kCardSize{980, 400};

// Shadows are drawn first, as siblings: a child is drawn over its parent.
Engine::Button* CardButton(Engine::Transform* card, const char* name, Vector2 at, const char* text) {
    // Shared by the button and its shadow. The corner radius of 65 is half the height of 130,
    // which makes the ends fully round.
    constexpr Vector2 size{280, 130};
    Paint(Element(card, std::string(name) + " Shadow", {0.5f, 0.5f}, at + Vector2{0, -10}, size),
          Color{0, 0, 0, 0.18f}, 65, false);
    RectTransform* rt = Element(card, name, {0.5f, 0.5f}, at, size);
    Paint(rt, BuildPanelLook::accent, 65);
    Label(Element(rt->transform(), "Text", {0.5f, 0.5f}, {}, {250, 100}), text, 56, Color::White());
    return rt->gameObject()->AddComponent<Engine::Button>();
}

// The card's root is transparent and carries its shadow and face, so that both move and
// hide with it.
GamePlay::FloorSystem::FloorPrompt* Card(Engine::Transform* panel, const TypeLook& look) {
    RectTransform* card = Element(panel, look.title, {0.5f, 0.5f}, {}, kCardSize);
    Paint(Element(card->transform(), "Shadow", {0.5f, 0.5f}, {0, -16}, kCardSize), Color{0, 0, 0, 0.22f}, 64,
          false);
    Paint(Element(card->transform(), "Face", {0.5f, 0.5f}, {}, kCardSize), HudLook::card, 64, false);
    RectTransform* badge = Element(card->transform(), "Badge", {0, 0.5f}, {150, 40}, {200, 200});
    Paint(badge, look.badge, 100, false);
    Label(Element(badge->transform(), "Letter", {0.5f, 0.5f}, {}, {160, 160}), std::string(1, look.title[0]),
          120, Color::White());
    Label(Element(card->transform(), "Title", {0, 1}, {560, -80}, {560, 110}), look.title, 92, HudLook::ink);
    Label(Element(card->transform(), "Line", {0, 1}, {560, -170}, {560, 70}), look.line, 48,
          Color{HudLook::ink.r, HudLook::ink.g, HudLook::ink.b, 0.6f});
    Engine::Text* price =
        Label(Element(card->transform(), "Price", {0, 0}, {150, 70}, {260, 90}), "", 64, HudLook::money);

    auto* prompt = card->gameObject()->AddComponent<GamePlay::FloorSystem::FloorPrompt>();
    prompt->floorType = look.type;
    prompt->promptPanel = card->gameObject();
    prompt->priceText = price;
    prompt->moneyButton = CardButton(card->transform(), "Money", {40, -105}, "BUILD");
    Engine::Button* video = CardButton(card->transform(), "Video", {340, -105}, "FREE AD");
    prompt->rewardedButton = video;
    // While no video is loaded the button cannot be pressed and a ring turns in its label's place.
    RectTransform* ring = SpinnerRing(video->transform(), {0.5f, 0.5f}, {}, 100, 8, 36, 20, Color::White());
    auto* spinner = ring->gameObject()->AddComponent<GamePlay::UnlockSystem::SpinnerBtn>();
    spinner->targetBtn = video;
    if (Engine::Transform* label = video->transform()->Find("Text")) spinner->adsIcon = label->gameObject();
    prompt->spinnerButton = ring->gameObject();
    card->gameObject()->SetActive(false);
    return prompt;
}

}  // namespace

void BuildBuildPanel(GameObject& uiSystems, float top) {
    RectTransform* root = Stretched(uiSystems.transform(), "BuildUI");
    auto* ui = root->gameObject()->AddComponent<GamePlay::FloorSystem::BuildUI>();

    RectTransform* panel = Stretched(root->transform(), "Panel");
    ui->panelHolder = panel->gameObject();
    RectTransform* dim = Stretched(panel->transform(), "Dim");
    // Touches pass through to the joystick, which closes the panel.
    Paint(dim, HudLook::dim, 0, false);
    // Clear of the level pill above it and of the first card below.
    RectTransform* title = Element(panel->transform(), "Title", {0.5f, 1}, {0, top - 362}, {900, 110});
    Label(title, "BUILD A NEW FLOOR", 76, Color::White());
    for (const TypeLook& look : kTypes) ui->floorPrompts.emplace_back(Card(panel->transform(), look));
    // Clear of the joystick's rest place at the bottom, so a touch there closes the panel.
    ui->slotPositions = {{0, 450}, {0, 10}, {0, -430}};
    panel->gameObject()->SetActive(false);
}

}  // namespace Halcyra::Level
