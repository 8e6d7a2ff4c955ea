#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class RectTransform;
class UIImage;
class World;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {
class UnlockZoneBase;
}

namespace Halcyra::Level {

/// The parts every kind of zone builds alike (paid and ad-gated zones, the elevator stops'
/// zones, the floor selectors): the trigger volume over the outlined patch, the canvas with
/// its pill over a fill bar, the confetti, the exit points and the lobby fixture it opens.
class ZoneParts {
public:
    static constexpr float kTriggerHeight = 2.0f;  ///< The porter's capsule fits inside (units).

    struct Materials {
        Engine::MaterialHandle patch;    ///< The patch's faint fill.
        Engine::MaterialHandle outline;  ///< Its border.
        Engine::MaterialHandle grey;     ///< The fixture while it is locked; may be empty.
    };
    struct CanvasLook {
        Engine::Color pill, track, fill;
    };

    ZoneParts(Engine::World& world, Materials materials) : world_(world), materials_(std::move(materials)) {}

    /// The group `name` under the storey's root that holds its zones, made on first use.
    Engine::GameObject* StoreyGroup(const HotelFrame::Storey& storey, const std::string& name);

    /// A trigger box `width` × kTriggerHeight × `depth` standing on `parent`'s floor.
    Engine::GameObject* Volume(Engine::GameObject* parent, const std::string& name, float width,
                               float depth) const;
    /// The outlined patch flush with the floor, under `volume` so that it goes with it.
    void Patch(Engine::GameObject* volume, float width, float depth) const;
    /// The zone's canvas 1.6 units over the patch: the pill `pillName` at the top, which
    /// `fillPill` fills in, over the empty fill bar it returns.
    Engine::UIImage* PriceCanvas(Engine::GameObject* root, GamePlay::UnlockSystem::UnlockZoneBase& zone,
                                 const char* pillName, const CanvasLook& look,
                                 const std::function<void(Engine::RectTransform& pill)>& fillPill) const;
    /// The burst the zone plays when it opens, at `at` in `root`'s frame.
    void Confetti(Engine::GameObject* root, GamePlay::UnlockSystem::UnlockZoneBase& zone,
                  Engine::Vector3 at = {}) const;
    /// The exit points (storey frame) under `root`, which stands at `origin`.
    void ExitPoints(Engine::GameObject* root, GamePlay::UnlockSystem::UnlockZoneBase& zone,
                    const std::vector<LevelPoint>& points, Engine::Vector3 origin) const;
    /// The thing the zone opens (storey frame, under `root` at `origin`): the level's pieces,
    /// grey while the zone is locked, sold for `price` and saved under `eventId`.
    void Fixture(Engine::GameObject* root, GamePlay::UnlockSystem::UnlockZoneBase& zone,
                 const LevelPoint& fixture, Engine::Vector3 origin, const std::vector<LevelPiece>& pieces,
                 const std::string& eventId, int price = 0) const;

private:
    Engine::World& world_;
    Materials materials_;
    std::array<Engine::GameObject*, LevelFile::kStoreyCount> storeyGroups_{};
};

}  // namespace Halcyra::Level
