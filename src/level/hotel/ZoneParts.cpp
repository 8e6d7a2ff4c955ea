/*
 * Builds the scene objects that zones have in common: the trigger box with its floor patch, the
 * canvas with a pill and fill bar, the confetti, the exit points and the lobby fixture. The
 * methods that take a zone also write their result into it, so its canvas, confetti, exit points
 * and colour switcher are set as the parts are built. Patch expects the object that Volume
 * returned, because it undoes that object's lift off the floor.
 */
#include "level/hotel/ZoneParts.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/UnlockZoneBase.h"
#include "level/HudBuilder.h"
#include "level/hotel/ConfettiBurst.h"
#include "level/hotel/LobbyFixture.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using GamePlay::UnlockSystem::UnlockZoneBase;

constexpr float kCanvasHeight = 1.6f;     // the pill floats this high over the patch (units)
constexpr int kCanvasSortingOrder = -10;  // under the HUD, which is enabled earlier
constexpr int kConfettiFlakes = 14;

}  // namespace

// The group is cached by storey number alone: the first call for a storey fixes the name, and
// later calls get that same group whatever name they pass. The number indexes the array unchecked,
// so it must lie in 0 to LevelFile::kStoreyCount - 1.
GameObject* ZoneParts::StoreyGroup(const HotelFrame::Storey& storey, const std::string& name) {
    GameObject*& group = storeyGroups_[static_cast<std::size_t>(storey.number)];
    if (!group) group = AddGroup(world_, storey.root.get(), name);
    return group;
}

GameObject* ZoneParts::Volume(GameObject* parent, const std::string& name, float width, float depth) const {
    // Raised by half its height, so that a box centred on the object reaches from the parent's
    // floor up to 2 units.
    GameObject* go = AddGroup(world_, parent, name, {0, kTriggerHeight / 2, 0});
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->setSize({width, kTriggerHeight, depth});
    box->setIsTrigger(true);
    return go;
}

void ZoneParts::Patch(GameObject* volume, float w, float d) const {
    // Cancels the lift from Volume (-1 against +1), which puts the patch back at floor level.
    GameObject* patch = AddGroup(world_, volume, "Patch", {0, -kTriggerHeight / 2, 0});
    // With these numbers the border spans 0.005 to 0.035 above the floor and the fill below spans
    // 0 to 0.008, so the border stands out over the fill.
    const float t = 0.14f, h = 0.03f, y = h / 2 + 0.005f;
    const auto edge = [&](const char* name, Vector3 at, Vector3 size) {
        AddShape(world_, patch, name, PrimitiveShape::Box, at, size, materials_.outline);
    };
    AddShape(world_, patch, "Floor", PrimitiveShape::Box, {0, 0.004f, 0}, {w, 0.008f, d}, materials_.patch);
    edge("Edge Front", {0, y, -d / 2 + t / 2}, {w, h, t});
    edge("Edge Back", {0, y, d / 2 - t / 2}, {w, h, t});
    // The side edges lose one thickness at each end to fit between the front and back ones without
    // overlap: a depth of 2.2 gives 2.2 - 0.28 = 1.92.
    edge("Edge Left", {-w / 2 + t / 2, y, 0}, {t, h, d - 2 * t});
    edge("Edge Right", {w / 2 - t / 2, y, 0}, {t, h, d - 2 * t});
}

// No image stops touches: the joystick takes them over the zone.
Engine::UIImage* ZoneParts::PriceCanvas(
    GameObject* root, UnlockZoneBase& zone, const char* pillName, const CanvasLook& look,
    const std::function<void(Engine::RectTransform& pill)>& fillPill) const {
    GameObject* go = AddGroup(world_, root, "Canvas");
    zone.unlockableCanvas = Engine::UIBuild::WorldCanvas(*go, {440, 230}, kCanvasSortingOrder,
                                                         {0, kCanvasHeight, 0}, HudLook::kWorldLabelDistance);
    Engine::RectTransform* pill = Element(go->transform(), pillName, {0.5f, 1}, {0, -70}, {420, 140});
    Paint(pill, look.pill, 70, false);
    // The callback runs within this call and is not kept, so it may capture the caller's locals by
    // reference.
    fillPill(*pill);
    Engine::RectTransform* bar = Element(go->transform(), "Bar", {0.5f, 0}, {0, 36}, {380, 48});
    Paint(bar, look.track, 24, false);
    // At 368 by 36 inside 380 by 48, the fill leaves a rim of 6 on each side of the bar. The image
    // goes back to the caller and is not stored in the zone here.
    return PaintFill(Element(bar->transform(), "Fill", {0.5f, 0.5f}, {}, {368, 36}), look.fill, 18, false);
}

void ZoneParts::Confetti(GameObject* root, UnlockZoneBase& zone, Vector3 at) const {
    GameObject* go = AddGroup(world_, root, "Confetti", at);
    auto* effect = go->AddComponent<Engine::ParticleSystem>();
    effect->duration = 0.8f;
    static const std::array<Color, 5> colours{Color{0.98f, 0.36f, 0.42f, 1}, Color{0.99f, 0.80f, 0.20f, 1},
                                              Color{0.25f, 0.72f, 0.98f, 1}, Color{0.45f, 0.86f, 0.45f, 1},
                                              Color{0.75f, 0.50f, 0.95f, 1}};
    for (int i = 0; i < kConfettiFlakes; ++i) {
        // Colours repeat in order: with 14 flakes, the first four colours get three flakes each
        // and the fifth gets two.
        const Color& c = colours[static_cast<std::size_t>(i) % colours.size()];
        AddShape(world_, go, "Flake " + std::to_string(i), PrimitiveShape::Box, {}, {1, 1, 1},
                 Engine::Material::Create("Confetti", c, true));
    }
    go->AddComponent<ConfettiBurst>();
    zone.confetti = effect;
}

void ZoneParts::ExitPoints(GameObject* root, UnlockZoneBase& zone, const std::vector<LevelPoint>& points,
                           Vector3 origin) const {
    // Subtracting the origin turns a storey position into an offset under root: a point at x = 5
    // with the origin at x = 3 lands at x = 2. Points are appended, so a second call adds to the
    // zone's list, and their yaw is not carried over.
    for (std::size_t i = 0; i < points.size(); ++i)
        zone.exitPoints.push_back(
            AddGroup(world_, root, "Exit Point " + std::to_string(i), points[i].position - origin)
                ->transform());
}

void ZoneParts::Fixture(GameObject* root, UnlockZoneBase& zone, const LevelPoint& fixture, Vector3 origin,
                        const std::vector<LevelPiece>& pieces, const std::string& eventId, int price) const {
    // The yaw is applied here, so the pieces, which are given in the fixture's frame, turn with
    // it.
    GameObject* go = AddGroup(world_, root, "Fixture", fixture.position - origin, fixture.yaw);
    auto* thing = go->AddComponent<LobbyFixture>();
    thing->price = price;
    thing->eventId = eventId;
    for (std::size_t i = 0; i < pieces.size(); ++i) AddLevelPiece(world_, go, pieces[i], i);
    auto* colours = go->AddComponent<GamePlay::UnlockSystem::ColorSwitcher>();
    colours->greyMaterial = materials_.grey;
    zone.colorSwitcher = colours;
}

}  // namespace Halcyra::Level
