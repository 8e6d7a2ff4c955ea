#include "level/hotel/UnlockZoneBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/Padlock.h"
#include "game/unlocks/UnlockCamera.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/HudBuilder.h"
#include "level/hotel/ConfettiBurst.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LobbyFixture.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using Engine::UIBuild::WorldCanvas;
using namespace GamePlay::UnlockSystem;

constexpr float kCanvasHeight = 1.6f;     // the price floats this high over the patch (units)
constexpr float kPadlockHeight = 2.6f;    // above the thing's floor (units)
constexpr int kCanvasSortingOrder = -10;  // under the HUD, which is enabled earlier
constexpr int kConfettiFlakes = 14;
constexpr float kLabelMinScale = 0.5f;
constexpr float kTriggerHeight = 2.0f;  // the porter's capsule fits inside (units)

class Builder {
public:
    Builder(Engine::World& world, const LevelFile& level) : world_(world), level_(level) {
        grey_ = Engine::Material::Create("Locked Grey", UnlockZoneLook::grey);
        outline_ = Engine::Material::Create("Zone Outline", UnlockZoneLook::outline, true);
        patch_ = Engine::Material::Create("Zone Patch", UnlockZoneLook::patch, true);
        gold_ = Engine::Material::Create("Padlock Gold", UnlockZoneLook::gold);
        shackle_ = Engine::Material::Create("Padlock Shackle", UnlockZoneLook::shackle);
        keyhole_ = Engine::Material::Create("Padlock Keyhole", HudLook::ink);
    }

    void Build() {
        for (const LevelUnlockZone& zone : level_.unlockZones) BuildZone(zone);
        if (!level_.unlockZones.empty()) BuildCamera();
    }

private:
    GameObject* ZonesRoot(int storey) {
        GameObject*& root = roots_[static_cast<std::size_t>(storey)];
        if (!root) {
            root =
                AddGroup(world_, FindSceneRoot(world_, "Storey " + std::to_string(storey)), "Unlock Zones");
        }
        return root;
    }

    void BuildZone(const LevelUnlockZone& z) {
        Unlockable* zone = BuildZoneAt(ZonesRoot(z.storey), z);
        GameObject* root = zone->gameObject();
        BuildFixture(root, z, *zone);
        SetLayerRecursive(*root, StoreyLayer(z.storey));
    }

public:
    // Everything of a zone but the thing it opens, under `parent` in its frame.
    Unlockable* BuildZoneAt(GameObject* parent, const LevelUnlockZone& z) {
        GameObject* root = AddGroup(world_, parent, z.name, z.position);
        auto* zone = root->AddComponent<Unlockable>();
        zone->requirements.push_back({});

        GameObject* trigger = BuildTrigger(root, z, *zone);
        BuildPatch(trigger, z);
        BuildCanvas(root, *zone);
        BuildPadlock(root, z);
        BuildConfetti(root, *zone);
        for (std::size_t i = 0; i < z.exitPoints.size(); ++i)
            zone->exitPoints.push_back(AddGroup(world_, root, "Exit Point " + std::to_string(i),
                                                z.exitPoints[i].position - z.position)
                                           ->transform());
        return zone;
    }

private:
    // A white border with a faint fill, flush with the floor so the porter walks over it. It
    // hangs under the trigger, which the zone hides when it opens.
    void BuildPatch(GameObject* trigger, const LevelUnlockZone& z) {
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

    GameObject* BuildTrigger(GameObject* root, const LevelUnlockZone& z, Unlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Trigger", {0, kTriggerHeight / 2, 0});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->setSize({z.width, kTriggerHeight, z.depth});
        box->setIsTrigger(true);
        auto* trigger = go->AddComponent<UnlockableTrigger>();
        trigger->unlockable = &zone;
        trigger->unlockInterval = z.unlockInterval;
        zone.unlockableTrigger = trigger;
        return go;
    }

    // The price pill (coin and remaining amount) over the fill bar, facing the screen.
    void BuildCanvas(GameObject* root, Unlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Canvas");
        Engine::Canvas* canvas = WorldCanvas(*go, {440, 230}, kCanvasSortingOrder, {0, kCanvasHeight, 0});

        RectTransform* price = Element(go->transform(), "Price", {0.5f, 1}, {0, -70}, {420, 140});
        Paint(price, UnlockZoneLook::pill, 70, false);
        RectTransform* coin = Element(price->transform(), "Coin", {0, 0.5f}, {70, 0}, {108, 108});
        Paint(coin, HudLook::money, 54, false);
        RectTransform* sign = Element(coin->transform(), "Sign", {0.5f, 0.5f}, {0, 0}, {90, 90});
        Label(sign, "$", 76, Color::White(), Engine::TextAnchor::MiddleCenter, kLabelMinScale);
        RectTransform* remaining =
            Element(price->transform(), "Remaining", {0.5f, 0.5f}, {54, 0}, {280, 116});
        Engine::Text* text =
            Label(remaining, "", 92, HudLook::ink, Engine::TextAnchor::MiddleCenter, kLabelMinScale);

        RectTransform* bar = Element(go->transform(), "Bar", {0.5f, 0}, {0, 36}, {380, 48});
        Paint(bar, UnlockZoneLook::track, 24, false);
        RectTransform* fillRect = Element(bar->transform(), "Fill", {0.5f, 0.5f}, {}, {368, 36});
        Engine::UIImage* fill = PaintFill(fillRect, HudLook::money, 18, false);

        zone.unlockableCanvas = canvas;
        zone.fillBars.push_back(fill);
        zone.remainingTexts.push_back(text);
    }

    void BuildFixture(GameObject* root, const LevelUnlockZone& z, Unlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Fixture", z.fixture.position - z.position);
        if (z.fixture.yaw != 0) go->transform()->setLocalRotation(Quaternion::Euler(0, z.fixture.yaw, 0));
        auto* fixture = go->AddComponent<LobbyFixture>();
        fixture->price = z.price;
        fixture->eventId = z.eventId;
        for (std::size_t i = 0; i < z.pieces.size(); ++i) AddLevelPiece(world_, go, z.pieces[i], i);
        auto* colours = go->AddComponent<ColorSwitcher>();
        colours->greyMaterial = grey_;
        zone.colorSwitcher = colours;
    }

    void BuildPadlock(GameObject* root, const LevelUnlockZone& z) {
        GameObject* go = AddGroup(world_, root, "Padlock",
                                  z.fixture.position - z.position + Vector3{0, kPadlockHeight, 0});
        GameObject* bob = AddGroup(world_, go, "Bob");
        GameObject* spin = AddGroup(world_, bob, "Spin");
        AddShape(world_, spin, "Body", PrimitiveShape::Box, {0, 0, 0}, {0.62f, 0.5f, 0.26f}, gold_);
        AddShape(world_, spin, "Keyhole", PrimitiveShape::Cylinder, {0, 0.02f, -0.135f},
                 {0.12f, 0.02f, 0.12f}, keyhole_)
            ->transform()
            ->setLocalRotation(Quaternion::Euler(90, 0, 0));
        AddShape(world_, spin, "Shackle Left", PrimitiveShape::Cylinder, {-0.2f, 0.38f, 0},
                 {0.1f, 0.3f, 0.1f}, shackle_);
        AddShape(world_, spin, "Shackle Right", PrimitiveShape::Cylinder, {0.2f, 0.38f, 0},
                 {0.1f, 0.3f, 0.1f}, shackle_);
        AddShape(world_, spin, "Shackle Top", PrimitiveShape::Box, {0, 0.54f, 0}, {0.5f, 0.1f, 0.1f},
                 shackle_);
        auto* padlock = go->AddComponent<Padlock>();
        padlock->verticalAnim = bob->transform();
        padlock->rotationAnim = spin->transform();
    }

    void BuildConfetti(GameObject* root, Unlockable& zone) {
        GameObject* go = AddGroup(world_, root, "Confetti");
        auto* effect = go->AddComponent<Engine::ParticleSystem>();
        effect->duration = 0.8f;
        static const std::array<Color, 5> colours{
            Color{0.98f, 0.36f, 0.42f, 1}, Color{0.99f, 0.80f, 0.20f, 1}, Color{0.25f, 0.72f, 0.98f, 1},
            Color{0.45f, 0.86f, 0.45f, 1}, Color{0.75f, 0.50f, 0.95f, 1}};
        for (int i = 0; i < kConfettiFlakes; ++i) {
            const Color& c = colours[static_cast<std::size_t>(i) % colours.size()];
            AddShape(world_, go, "Flake " + std::to_string(i), PrimitiveShape::Box, {}, {1, 1, 1},
                     Engine::Material::Create("Confetti", c, true));
        }
        go->AddComponent<ConfettiBurst>();
        zone.confetti = effect;
    }

    void BuildCamera() {
        GameObject* go = AddGroup(world_, nullptr, "CM vcam Unlock");
        auto* vcam = go->AddComponent<Engine::VirtualCamera>();
        vcam->priority = UnlockCamera::kIdlePriority;
        vcam->fieldOfView = level_.camera.fieldOfView;
        auto* cam = go->AddComponent<UnlockCamera>();
        if (GameObject* main = world_.FindWithTag(Engine::Camera::kMainCameraTag))
            cam->mainCam = main->transform();
    }

    Engine::World& world_;
    const LevelFile& level_;
    std::array<GameObject*, LevelFile::kStoreyCount> roots_{};
    MaterialHandle grey_, outline_, patch_, gold_, shackle_, keyhole_;
};

}  // namespace

void BuildUnlockZones(Engine::World& world, const LevelFile& level) {
    Builder(world, level).Build();
}

GamePlay::UnlockSystem::Unlockable* BuildUnlockZone(Engine::World& world, Engine::GameObject& parent,
                                                    const LevelUnlockZone& zone) {
    return Builder(world, LevelFile{}).BuildZoneAt(&parent, zone);
}

void BuildUnlockZones(Engine::World& world) {
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    BuildUnlockZones(world, *level);
}

}  // namespace Halcyra::Level
