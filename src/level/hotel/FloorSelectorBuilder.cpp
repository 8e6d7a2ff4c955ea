/*
 * Builds a building site for each selector in the level file, standing on the storey below the one
 * it opens. A site is an Unlockable zone at its root, with the FloorSelector, its trigger volume,
 * patch and sign grouped under a "Selector" child, and a cut-scene camera beside that child. The
 * zone, triggers, selector and camera are linked by pointers set here, and the Selector and camera
 * are left inactive for other code to switch on. The hotel frame has to be built first, because
 * sites hang from its storey roots and take their floors from its candidates.
 */
#include "level/hotel/FloorSelectorBuilder.h"

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorSelector.h"
#include "game/floors/SelectorTrigger.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/SitePrice.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr int kCutScenePriority = 100;  // above the follow and unlock cameras

class Builder {
public:
    // The patch and outline materials are created once per Builder and shared by its sites; the
    // third ZoneParts entry stays at its default.
    Builder(Engine::World& world, const LevelFile& level, const HotelFrame& hotel)
        : world_(world),
          level_(level),
          hotel_(hotel),
          parts_(world, {Engine::Material::Create("Selector Patch", UnlockZoneLook::patch, true),
                         Engine::Material::Create("Selector Outline", UnlockZoneLook::outline, true),
                         {}}) {}

    void Build() {
        for (const LevelFloorSelector& s : level_.floorBuilding.selectors) BuildSite(s);
    }

private:
    void BuildSite(const LevelFloorSelector& s) {
        using namespace GamePlay;
        // The site needs both storeys: the one below carries it, the one above supplies the floors
        // to choose from. A selector for storey 2 hangs from storey 1; if either is absent the
        // site is skipped without a message.
        const HotelFrame::Storey* below = hotel_.StoreyAt(s.storey - 1);
        const HotelFrame::Storey* storey = hotel_.StoreyAt(s.storey);
        if (!below || !storey) return;
        GameObject* root =
            AddGroup(world_, below->root.get(), "Floor Selector " + std::to_string(s.storey), s.position);
        auto* zone = root->AddComponent<UnlockSystem::Unlockable>();
        // One default requirement is added; no price is written to it here.
        zone->requirements.push_back({});
        GameObject* zoneVolume = parts_.Volume(root, "Trigger", s.width, s.depth);
        auto* zoneTrigger = zoneVolume->AddComponent<UnlockSystem::UnlockableTrigger>();
        zoneTrigger->unlockable = zone;
        // Zone and trigger point at each other, so both links have to be set.
        zone->unlockableTrigger = zoneTrigger;
        zone->exitPoints.emplace_back(root->transform());

        GameObject* selectorObject = AddGroup(world_, root, "Selector");
        auto* selector = selectorObject->AddComponent<FloorSystem::FloorSelector>();
        // This is the number of the storey being opened, not of the one the site stands on.
        selector->floorId = s.storey;
        // Candidates whose floor is gone are left out, so an index into `floors` need not match
        // one into `candidates`.
        for (const HotelFrame::Candidate& candidate : storey->candidates)
            if (FloorSystem::Floor* floor = candidate.floor.get()) selector->floors.emplace_back(floor);
        // This volume has the size of the zone's own, but it hangs under the Selector and so stays
        // off with it, while the zone's volume hangs from the root.
        GameObject* volume = parts_.Volume(selectorObject, "Selector Trigger", s.width, s.depth);
        volume->AddComponent<FloorSystem::SelectorTrigger>()->floorSelector = selector;
        selector->selectorTrigger = volume->GetComponent<FloorSystem::SelectorTrigger>();
        parts_.Patch(volume, s.width, s.depth);
        Engine::WorldText* price = BuildSiteSign(world_, selectorObject, s.depth);
        // BuildSiteSign returns the price text blank; SitePrice sits on the same object and is
        // handed that text.
        price->gameObject()->AddComponent<SitePrice>()->text = price;

        // Both positions are given in the storey's space, but the camera hangs from the root, so
        // the site's position is taken off: a site at x = 4 and a camera at x = 10 give a local x
        // of 6.
        GameObject* cam = AddGroup(world_, root, "Floor Cam", s.cameraPosition - s.position);
        auto* vcam = cam->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kCutScenePriority;
        vcam->fieldOfView = level_.camera.fieldOfView;
        // The look-at point is also in the storey's space and is turned into a world point before
        // the camera is aimed.
        cam->transform()->LookAt(below->root->transform()->TransformPoint(s.cameraLookAt));
        cam->SetActive(false);
        selector->floorCam = cam;
        selectorObject->SetActive(false);
        // Runs last, when the whole site hangs under the root, so that the parts added above get
        // the layer of the storey they stand on.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, below->layer);
    }

    // Held by reference: world, level and hotel must outlive the Builder, which
    // BuildFloorSelectors uses as a temporary.
    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame& hotel_;
    ZoneParts parts_;
};

}  // namespace

Engine::WorldText* BuildSiteSign(Engine::World& world, GameObject* site, float depth) {
    using Engine::PrimitiveShape;
    const auto wood = Engine::Material::Create("Sign Post", {0.55f, 0.38f, 0.25f});
    const auto board = Engine::Material::Create("Sign Board", {1.0f, 0.78f, 0.2f});
    const auto steel = Engine::Material::Create("Hammer Head", {0.35f, 0.38f, 0.45f});
    // The sign stands 0.3 past the patch's +z edge: a depth of 4 puts it at z = 2.3.
    GameObject* sign = AddGroup(world, site, "Sign", {0, 0, depth / 2 + 0.3f});
    AddShape(world, sign, "Post", PrimitiveShape::Box, {0, 0.95f, 0}, {0.18f, 1.9f, 0.18f}, wood);
    AddShape(world, sign, "Board", PrimitiveShape::Box, {0, 2.15f, -0.05f}, {2.8f, 1.5f, 0.12f}, board);
    // The board is 0.12 thick around z = -0.05, so its front face is at -0.11; the texts at -0.13
    // float 0.02 before it and are not hidden inside the wood.
    GameObject* label = AddGroup(world, sign, "Label", {0, 2.56f, -0.13f});
    label->transform()->setForward({0, 0, -1});
    auto* text = label->AddComponent<Engine::WorldText>();
    text->text = "NEW FLOOR";
    text->size = 0.44f;
    text->bold = true;
    text->color = {0.16f, 0.18f, 0.3f, 1};
    GameObject* price = AddGroup(world, sign, "Price", {0.3f, 1.92f, -0.13f});
    price->transform()->setForward({0, 0, -1});
    auto* priceText = price->AddComponent<Engine::WorldText>();
    priceText->size = 0.6f;
    priceText->bold = true;
    priceText->color = {0.08f, 0.42f, 0.2f, 1};
    GameObject* hammer = AddGroup(world, sign, "Hammer", {-0.85f, 1.92f, -0.14f});
    // Handle and head are children of this group, so one rotation tilts the whole hammer.
    hammer->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 0, 35));
    AddShape(world, hammer, "Handle", PrimitiveShape::Box, {0, 0, 0}, {0.12f, 0.65f, 0.05f}, wood);
    AddShape(world, hammer, "Head", PrimitiveShape::Box, {0, 0.31f, 0}, {0.4f, 0.16f, 0.08f}, steel);
    return priceText;
}

void BuildFloorSelectors(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    Builder(world, level, hotel).Build();
}

}  // namespace Halcyra::Level
