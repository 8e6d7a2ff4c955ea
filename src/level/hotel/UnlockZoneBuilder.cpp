/*
 * Builds the scene objects of the zones where something is unlocked for a price: a floor trigger
 * with its patch, a price canvas, a padlock, confetti and exit points, tied together by an
 * Unlockable. BuildUnlockZones takes the zones from the level, puts each under its storey's group,
 * adds the fixture and the layer, and finally one camera for them all. BuildUnlockZone makes a
 * single zone under a given parent, without fixture, layer or camera. Both paths meet in
 * BuildZoneAt, which uses neither the level nor the hotel frame.
 */
#include "level/hotel/UnlockZoneBuilder.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/unlocks/Padlock.h"
#include "game/unlocks/UnlockCamera.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/HudBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using namespace GamePlay::UnlockSystem;

constexpr float kPadlockHeight = 2.6f;  // above the thing's floor (units)
constexpr float kLabelMinScale = 0.5f;

// Holds the materials and parts that its zones share, so one builder serves a whole level. Build
// needs a hotel frame; without one, only BuildZoneAt may be called.
class Builder {
public:
    // The materials are created once per builder, not per zone. Each call of BuildUnlockZone makes
    // a builder and so a fresh set.
    Builder(Engine::World& world, const LevelFile& level, const HotelFrame* hotel = nullptr)
        : world_(world),
          level_(level),
          hotel_(hotel),
          parts_(world, {Engine::Material::Create("Zone Patch", UnlockZoneLook::patch, true),
                         Engine::Material::Create("Zone Outline", UnlockZoneLook::outline, true),
                         Engine::Material::Create("Locked Grey", UnlockZoneLook::grey)}) {
        gold_ = Engine::Material::Create("Padlock Gold", UnlockZoneLook::gold);
        shackle_ = Engine::Material::Create("Padlock Shackle", UnlockZoneLook::shackle);
        keyhole_ = Engine::Material::Create("Padlock Keyhole", HudLook::ink);
    }

    void Build() {
        for (const LevelUnlockZone& zone : level_.unlockZones) BuildZone(zone);
        // The test is on the level's list, not on what was built: the camera is added even if each
        // zone was skipped for a missing storey.
        if (!level_.unlockZones.empty()) BuildCamera();
    }

private:
    void BuildZone(const LevelUnlockZone& z) {
        const HotelFrame::Storey* storey = hotel_->StoreyAt(z.storey);
        // A zone on an unknown storey is logged and skipped, and the loop in Build goes on with
        // the next one.
        if (!storey) {
            Engine::Log::Error("Storey " + std::to_string(z.storey) + " missing for unlock zone " + z.name);
            return;
        }
        Unlockable* zone = BuildZoneAt(parts_.StoreyGroup(*storey, "Unlock Zones"), z);
        GameObject* root = zone->gameObject();
        parts_.Fixture(root, *zone, z.fixture, z.position, z.pieces, z.eventId, z.price);
        // Comes after the last part has been added under the root, because objects added later
        // would not get the storey's layer.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, storey->layer);
    }

public:
    // Everything of a zone but the thing it opens, under `parent` in its frame.
    Unlockable* BuildZoneAt(GameObject* parent, const LevelUnlockZone& z) {
        GameObject* root = AddGroup(world_, parent, z.name, z.position);
        auto* zone = root->AddComponent<Unlockable>();
        // The zone starts with one default requirement. BuildZoneAt does not read the price or the
        // event id of z; BuildZone passes them on with the fixture, so a caller building a single
        // zone has to supply them itself.
        zone->requirements.push_back({});

        // The patch hangs under the trigger, which the zone hides when it opens.
        GameObject* volume = parts_.Volume(root, "Trigger", z.width, z.depth);
        auto* trigger = volume->AddComponent<UnlockableTrigger>();
        // Trigger and zone point at each other, so both links have to be set here.
        trigger->unlockable = zone;
        trigger->unlockInterval = z.unlockInterval;
        zone->unlockableTrigger = trigger;
        parts_.Patch(volume, z.width, z.depth);
        BuildCanvas(root, *zone);
        BuildPadlock(root, z);
        parts_.Confetti(root, *zone);
        parts_.ExitPoints(root, *zone, z.exitPoints, z.position);
        return zone;
    }

private:
    // The price pill (coin and remaining amount) over the fill bar, facing the screen.
    void BuildCanvas(GameObject* root, Unlockable& zone) {
        // Stays null until PriceCanvas runs the callback below, which creates the label and stores
        // it here through the reference capture. That is why remainingTexts is filled after the
        // call and not before.
        Engine::Text* text = nullptr;
        const auto price = [&](RectTransform& pill) {
            RectTransform* coin = Element(pill.transform(), "Coin", {0, 0.5f}, {70, 0}, {108, 108});
            Paint(coin, HudLook::money, 54, false);
            RectTransform* sign = Element(coin->transform(), "Sign", {0.5f, 0.5f}, {0, 0}, {90, 90});
            Label(sign, "$", 76, Color::White(), Engine::TextAnchor::MiddleCenter, kLabelMinScale);
            // Anchored at the pill's centre but shifted 54 to the right, to leave room for the
            // coin at the left end. The text starts blank; no amount is written here.
            RectTransform* remaining =
                Element(pill.transform(), "Remaining", {0.5f, 0.5f}, {54, 0}, {280, 116});
            text = Label(remaining, "", 92, HudLook::ink, Engine::TextAnchor::MiddleCenter, kLabelMinScale);
        };
        zone.fillBars.push_back(parts_.PriceCanvas(
            root, zone, "Price", {UnlockZoneLook::pill, UnlockZoneLook::track, HudLook::money}, price));
        zone.remainingTexts.push_back(text);
    }

    void BuildPadlock(GameObject* root, const LevelUnlockZone& z) {
        // The fixture's position and the zone's are in the same frame, while the padlock hangs
        // under the zone's root, so the difference is taken. A zone at (4, 0, 2) with its fixture
        // at (5, 0, 6) puts the padlock at (1, 2.6, 4), over the fixture and not over the patch.
        GameObject* go = AddGroup(world_, root, "Padlock",
                                  z.fixture.position - z.position + Vector3{0, kPadlockHeight, 0});
        // Two nested groups give the vertical and the turning animation a transform each, so
        // neither overwrites the other. The shapes hang under the inner one and follow both.
        GameObject* bob = AddGroup(world_, go, "Bob");
        GameObject* spin = AddGroup(world_, bob, "Spin");
        AddShape(world_, spin, "Body", PrimitiveShape::Box, {0, 0, 0}, {0.62f, 0.5f, 0.26f}, gold_);
        // The body is 0.26 deep, so its front face lies at z -0.13; a centre at -0.135 lets the
        // keyhole stand out instead of sinking into the body. The quarter turn about X lays the
        // cylinder's thin axis along z, flat against that face.
        AddShape(world_, spin, "Keyhole", PrimitiveShape::Cylinder, {0, 0.02f, -0.135f},
                 {0.12f, 0.02f, 0.12f}, keyhole_)
            ->transform()
            ->setLocalRotation(Quaternion::Euler(90, 0, 0));
        AddShape(world_, spin, "Shackle Left", PrimitiveShape::Cylinder, {-0.2f, 0.38f, 0},
                 {0.1f, 0.3f, 0.1f}, shackle_);
        AddShape(world_, spin, "Shackle Right", PrimitiveShape::Cylinder, {0.2f, 0.38f, 0},
                 {0.1f, 0.3f, 0.1f}, shackle_);
        // Closes the two posts: they stand at x -0.2 and 0.2 and are 0.1 wide, so their outer
        // edges are 0.5 apart, the width of this bar.
        AddShape(world_, spin, "Shackle Top", PrimitiveShape::Box, {0, 0.54f, 0}, {0.5f, 0.1f, 0.1f},
                 shackle_);
        auto* padlock = go->AddComponent<Padlock>();
        padlock->verticalAnim = bob->transform();
        padlock->rotationAnim = spin->transform();
    }

    // Reached only through Build, so hotel_ is set here. The camera has no parent, as it belongs
    // to no single zone or storey.
    void BuildCamera() {
        GameObject* go = AddGroup(world_, nullptr, "CM vcam Unlock");
        auto* vcam = go->AddComponent<Engine::VirtualCamera>();
        vcam->priority = UnlockCamera::kIdlePriority;
        vcam->fieldOfView = level_.camera.fieldOfView;
        auto* cam = go->AddComponent<UnlockCamera>();
        // The hotel may have no main camera; mainCam then keeps its default.
        if (Engine::Camera* main = hotel_->mainCamera.get()) cam->mainCam = main->transform();
    }

    // Both references are borrowed, so the world and the level have to outlive the builder.
    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame* hotel_;  ///< Null for a single zone, which needs no storey.
    ZoneParts parts_;
    MaterialHandle gold_, shackle_, keyhole_;
};

}  // namespace

void BuildUnlockZones(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    Builder(world, level, &hotel).Build();
}

GamePlay::UnlockSystem::Unlockable* BuildUnlockZone(Engine::World& world, Engine::GameObject& parent,
                                                    const LevelUnlockZone& zone) {
    // The empty LevelFile is a temporary that the builder refers to and that lives until the end
    // of this statement. Keeping the builder in a variable would leave level_ dangling. The
    // returned zone is a component in the world and does not depend on the builder object.
    return Builder(world, LevelFile{}).BuildZoneAt(&parent, zone);
}

}  // namespace Halcyra::Level
