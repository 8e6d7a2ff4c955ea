#include "level/hotel/FloorSelectorBuilder.h"

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorSelector.h"
#include "game/floors/SelectorTrigger.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr int kCutScenePriority = 100;  // above the follow and unlock cameras

class Builder {
public:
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
        const HotelFrame::Storey* below = hotel_.StoreyAt(s.storey - 1);
        const HotelFrame::Storey* storey = hotel_.StoreyAt(s.storey);
        if (!below || !storey) return;
        GameObject* root =
            AddGroup(world_, below->root.get(), "Floor Selector " + std::to_string(s.storey), s.position);
        auto* zone = root->AddComponent<UnlockSystem::Unlockable>();
        zone->requirements.push_back({});
        GameObject* zoneVolume = parts_.Volume(root, "Trigger", s.width, s.depth);
        auto* zoneTrigger = zoneVolume->AddComponent<UnlockSystem::UnlockableTrigger>();
        zoneTrigger->unlockable = zone;
        zone->unlockableTrigger = zoneTrigger;
        zone->exitPoints.emplace_back(root->transform());

        GameObject* selectorObject = AddGroup(world_, root, "Selector");
        auto* selector = selectorObject->AddComponent<FloorSystem::FloorSelector>();
        selector->floorId = s.storey;
        for (const HotelFrame::Candidate& candidate : storey->candidates)
            if (FloorSystem::Floor* floor = candidate.floor.get()) selector->floors.emplace_back(floor);
        GameObject* volume = parts_.Volume(selectorObject, "Selector Trigger", s.width, s.depth);
        volume->AddComponent<FloorSystem::SelectorTrigger>()->floorSelector = selector;
        selector->selectorTrigger = volume->GetComponent<FloorSystem::SelectorTrigger>();
        parts_.Patch(volume, s.width, s.depth);

        GameObject* cam = AddGroup(world_, root, "Floor Cam", s.cameraPosition - s.position);
        auto* vcam = cam->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kCutScenePriority;
        vcam->fieldOfView = level_.camera.fieldOfView;
        cam->transform()->LookAt(below->root->transform()->TransformPoint(s.cameraLookAt));
        cam->SetActive(false);
        selector->floorCam = cam;
        selectorObject->SetActive(false);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, below->layer);
    }

    Engine::World& world_;
    const LevelFile& level_;
    const HotelFrame& hotel_;
    ZoneParts parts_;
};

}  // namespace

void BuildFloorSelectors(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    Builder(world, level, hotel).Build();
}

}  // namespace Halcyra::Level
