#include "level/hotel/AdZoneBuilder.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"
#include "level/HudBuilder.h"
#include "level/hotel/ConfettiBurst.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LobbyFixture.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/SpinnerDots.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using Engine::UIBuild::WorldCanvas;
using namespace GamePlay::UnlockSystem;

constexpr float kCanvasHeight = 1.6f;     // the pill floats this high over the patch (units)
constexpr int kCanvasSortingOrder = -10;  // under the HUD, like the paid zones' prices
constexpr float kTriggerHeight = 2.0f;    // the porter's capsule fits inside (units)
constexpr int kSpinnerDots = 8;
constexpr int kConfettiFlakes = 14;
constexpr float kLabelMinScale = 0.5f;

class Builder {
public:
    Builder(Engine::World& world, const LevelFile& level) : world_(world), level_(level) {
        grey_ = Engine::Material::Create("Locked Grey", AdZoneLook::grey);
        outline_ = Engine::Material::Create("Ad Zone Outline", AdZoneLook::outline, true);
        patch_ = Engine::Material::Create("Ad Zone Patch", AdZoneLook::patch, true);
    }

    void Build() {
        for (const LevelAdZone& zone : level_.adZones) BuildZone(zone);
    }

private:
    GameObject* ZonesRoot(int storey) {
        GameObject*& root = roots_[static_cast<std::size_t>(storey)];
        if (!root) {
            root = AddGroup(world_, FindSceneRoot(world_, "Storey " + std::to_string(storey)), "Ad Zones");
        }
        return root;
    }

    void BuildZone(const LevelAdZone& z) {
        GameObject* root = AddGroup(world_, ZonesRoot(z.storey), z.name, z.position);
        auto* zone = root->AddComponent<RewardedUnlockable>();
        zone->requiredTime = z.requiredTime;
        zone->shouldSave = z.shouldSave;

        GameObject* trigger = AddGroup(world_, root, "Trigger", {0, kTriggerHeight / 2, 0});
        auto* box = trigger->AddComponent<Engine::BoxCollider>();
        box->setSize({z.width, kTriggerHeight, z.depth});
        box->setIsTrigger(true);
        auto* dwell = trigger->AddComponent<RwUnlockableTrigger>();
        dwell->rewardedUnlockable = zone;
        zone->rwUnlockableTrigger = dwell;
        BuildPatch(trigger, z);

        BuildCanvas(root, *zone);
        BuildFixture(root, z, *zone);
        BuildConfetti(root, *zone);
        for (std::size_t i = 0; i < z.exitPoints.size(); ++i)
            zone->exitPoints.push_back(AddGroup(world_, root, "Exit Point " + std::to_string(i),
                                                z.exitPoints[i].position - z.position)
                                           ->transform());
        SetLayerRecursive(*root, StoreyLayer(z.storey));
    }

    // The same outlined patch as a paid zone, in the video accent, under the trigger so both
    // go when the zone opens.
    void BuildPatch(GameObject* trigger, const LevelAdZone& z) {
        GameObject* patch = AddGroup(world_, trigger, "Patch", {0, -kTriggerHeight / 2, 0});
        const float t = 0.14f, h = 0.03f, y = h / 2 + 0.005f;
        AddShape(world_, patch, "Floor", PrimitiveShape::Box, {0, 0.004f, 0}, {z.width, 0.008f, z.depth},
                 patch_);
        AddShape(world_, patch, "Edge Front", PrimitiveShape::Box, {0, y, -z.depth / 2 + t / 2},
                 {z.width, h, t}, outline_);
        AddShape(world_, patch, "Edge Back", PrimitiveShape::Box, {0, y, z.depth / 2 - t / 2},
                 {z.width, h, t}, outline_);
        AddShape(world_, patch, "Edge Left", PrimitiveShape::Box, {-z.width / 2 + t / 2, y, 0},
                 {t, h, z.depth - 2 * t}, outline_);
        AddShape(world_, patch, "Edge Right", PrimitiveShape::Box, {z.width / 2 - t / 2, y, 0},
                 {t, h, z.depth - 2 * t}, outline_);
    }

    // The pill: the video tile (or the spinner over the same place) and "FREE", over the
    // dwell bar, facing the screen.
    void BuildCanvas(GameObject* root, RewardedUnlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Canvas");
        Engine::Canvas* canvas = WorldCanvas(*go, {440, 230}, kCanvasSortingOrder, {0, kCanvasHeight, 0});

        RectTransform* pill = Element(go->transform(), "Pill", {0.5f, 1}, {0, -70}, {420, 140});
        Paint(pill, AdZoneLook::pill, 70, false);
        RectTransform* video = Element(pill->transform(), "Video", {0, 0.5f}, {76, 0}, {120, 104});
        Paint(video, AdZoneLook::video, 26, false);
        Label(Element(video->transform(), "Glyph", {0.5f, 0.5f}, {6, 0}, {90, 90}), ">", 80, Color::White(),
              Engine::TextAnchor::MiddleCenter, kLabelMinScale);
        RectTransform* spin = Element(pill->transform(), "Spinner", {0, 0.5f}, {76, 0}, {104, 104});
        for (int i = 0; i < kSpinnerDots; ++i) {
            // Dot i sits at angle i/N of a turn, counter-clockwise from the top, as the turn goes.
            const float a = 6.2831853f * static_cast<float>(i) / kSpinnerDots;
            RectTransform* dot = Element(spin->transform(), "Dot", {0.5f, 0.5f},
                                         {-38.0f * std::sin(a), 38.0f * std::cos(a)}, {22, 22});
            Paint(dot, AdZoneLook::dot, 11, false);
        }
        spin->gameObject()->AddComponent<SpinnerDots>();
        auto* spinner = spin->gameObject()->AddComponent<WorldSpinnerButton>();
        spinner->adsIcon = video->gameObject();
        spinner->rewardedUnlockable = &zone;
        RectTransform* label = Element(pill->transform(), "Label", {0.5f, 0.5f}, {60, 0}, {250, 110});
        Engine::Text* text =
            Label(label, "FREE", 84, HudLook::ink, Engine::TextAnchor::MiddleCenter, kLabelMinScale);

        RectTransform* bar = Element(go->transform(), "Bar", {0.5f, 0}, {0, 36}, {380, 48});
        Paint(bar, AdZoneLook::track, 24, false);
        RectTransform* fillRect = Element(bar->transform(), "Fill", {0.5f, 0.5f}, {}, {368, 36});
        Engine::UIImage* fill = PaintFill(fillRect, AdZoneLook::video, 18, false);

        zone.unlockableCanvas = canvas;
        zone.fillBar = fill;
        zone.remainingText = text;
        zone.spinnerButton = spinner;
    }

    void BuildFixture(GameObject* root, const LevelAdZone& z, RewardedUnlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Fixture", z.fixture.position - z.position);
        if (z.fixture.yaw != 0)
            go->transform()->setLocalRotation(Engine::Quaternion::Euler(0, z.fixture.yaw, 0));
        auto* fixture = go->AddComponent<LobbyFixture>();
        fixture->eventId = z.eventId;
        for (std::size_t i = 0; i < z.pieces.size(); ++i) AddLevelPiece(world_, go, z.pieces[i], i);
        auto* colours = go->AddComponent<ColorSwitcher>();
        colours->greyMaterial = grey_;
        zone.colorSwitcher = colours;
    }

    void BuildConfetti(GameObject* root, RewardedUnlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Confetti");
        auto* effect = go->AddComponent<Engine::ParticleSystem>();
        effect->duration = 0.8f;
        static const std::array<Color, 5> colours{
            Color{0.98f, 0.36f, 0.42f, 1}, Color{0.99f, 0.80f, 0.20f, 1}, Color{0.25f, 0.72f, 0.98f, 1},
            Color{0.45f, 0.86f, 0.45f, 1}, Color{0.75f, 0.50f, 0.95f, 1}};
        for (int i = 0; i < kConfettiFlakes; ++i)
            AddShape(world_, go, "Flake " + std::to_string(i), PrimitiveShape::Box, {}, {1, 1, 1},
                     Engine::Material::Create("Confetti",
                                              colours[static_cast<std::size_t>(i) % colours.size()], true));
        go->AddComponent<ConfettiBurst>();
        zone.confetti = effect;
    }

    Engine::World& world_;
    const LevelFile& level_;
    std::array<GameObject*, LevelFile::kStoreyCount> roots_{};
    MaterialHandle grey_, outline_, patch_;
};

}  // namespace

void BuildAdZones(Engine::World& world, const LevelFile& level) {
    Builder(world, level).Build();
}

void BuildAdZones(Engine::World& world) {
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    BuildAdZones(world, *level);
}

}  // namespace Halcyra::Level
