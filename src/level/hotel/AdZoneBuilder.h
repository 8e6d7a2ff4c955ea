#pragma once

#include "engine/math/Color.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay::UnlockSystem {
class RewardedUnlockable;
}

namespace Halcyra::Level {

/// Colours of the ad-gated zones, shared with the tests that look at them.
struct AdZoneLook {
    static constexpr Engine::Color outline{1.0f, 0.60f, 0.12f,
                                           1.0f};  ///< The patch's border: the video accent.
    static constexpr Engine::Color patch{1.0f, 0.60f, 0.12f, 0.22f};   ///< Inside the border.
    static constexpr Engine::Color video{1.0f, 0.60f, 0.12f, 1.0f};    ///< The video icon's tile.
    static constexpr Engine::Color dot{0.12f, 0.16f, 0.30f, 1.0f};     ///< The spinner's dots.
    static constexpr Engine::Color pill{1.0f, 1.0f, 1.0f, 0.96f};      ///< Behind icon and label.
    static constexpr Engine::Color track{0.12f, 0.16f, 0.30f, 0.55f};  ///< The empty dwell bar.
    static constexpr Engine::Color grey{0.70f, 0.71f, 0.74f, 1.0f};    ///< A locked thing.
};

/// Builds every ad-gated zone of `level` into the scene being built, after the hotel
/// structure and the ad manager: "Storey N/Ad Zones/<name>" with the `RewardedUnlockable`,
/// and under it "Trigger" (the volume with the `RwUnlockableTrigger`, and in it "Patch"),
/// "Canvas" (a world canvas over the patch: the pill with the video icon "Canvas/Pill/Video"
/// or, while no video is available, the spinner "Canvas/Pill/Spinner", the label
/// "Canvas/Pill/Label" and the dwell bar "Canvas/Bar/Fill"), "Confetti", "Exit Point i" and
/// "Fixture" (the `LobbyFixture` with its `ColorSwitcher`).
void BuildAdZones(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);
/// One ad-gated zone for a thing that another builder makes (a utility helper, a suite): under
/// `parent`, in its frame, "<name>" at `zone.position` with the `RewardedUnlockable`,
/// "Trigger" with "Patch", "Canvas", "Confetti" and the exit points — no "Fixture" and no
/// layer. The caller builds the thing under the returned zone's object (so the zone finds
/// its IUnlockable) and sets the layer. `zone.fixture`, `pieces` and `eventId` are not read:
/// the thing names its own id.
GamePlay::UnlockSystem::RewardedUnlockable* BuildAdZone(Engine::World& world, Engine::GameObject& parent,
                                                        const LevelAdZone& zone);

}  // namespace Halcyra::Level
