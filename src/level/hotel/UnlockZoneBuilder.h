#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay::UnlockSystem {
class Unlockable;
}

namespace Halcyra::Level {

/// Colours of the unlock zones, shared with the tests that look at them.
struct UnlockZoneLook {
    static constexpr Engine::Color outline{1.0f, 1.0f, 1.0f, 1.0f};     ///< The patch's border.
    static constexpr Engine::Color patch{1.0f, 1.0f, 1.0f, 0.30f};      ///< Inside the border.
    static constexpr Engine::Color grey{0.70f, 0.71f, 0.74f, 1.0f};     ///< A locked thing.
    static constexpr Engine::Color gold{0.98f, 0.76f, 0.18f, 1.0f};     ///< The padlock body.
    static constexpr Engine::Color shackle{0.78f, 0.80f, 0.85f, 1.0f};  ///< The padlock bow.
    static constexpr Engine::Color pill{1.0f, 1.0f, 1.0f, 0.96f};       ///< Behind the price.
    static constexpr Engine::Color track{0.12f, 0.16f, 0.30f, 0.55f};   ///< The empty fill bar.
};

/// Builds every unlock zone of `level` into the scene being built, after the hotel
/// structure (zones hang under their storey's root and take its layer):
/// "Storey N/Unlock Zones/<name>" with the `Unlockable`, and under it "Trigger" (the
/// volume with the `UnlockableTrigger`, and in it "Patch", the outlined floor patch, so
/// that both go when the zone opens), "Canvas"
/// (a world canvas over the patch: the price pill with a coin and the remaining amount in
/// "Canvas/Price/Remaining", the fill bar "Canvas/Bar/Fill"), "Padlock" over the thing,
/// "Confetti", "Exit Point i" and "Fixture" (the `LobbyFixture` with its `ColorSwitcher`).
/// Also the unlock camera "CM vcam Unlock" when there is at least one zone.
void BuildUnlockZones(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

/// One zone for a thing that another builder makes (a room): under `parent`, in its frame,
/// "<name>" at `zone.position` with the `Unlockable`, "Trigger" with "Patch", "Canvas",
/// "Padlock" over `zone.fixture`, "Confetti" and the exit points — no "Fixture" and no
/// layer. The caller builds the thing under the returned zone's object (so the zone finds
/// its IUnlockable), sets `colorSwitcher` and the layer. `zone.pieces` and `price` are not
/// read: the thing names its own price.
GamePlay::UnlockSystem::Unlockable* BuildUnlockZone(Engine::World& world, Engine::GameObject& parent,
                                                    const LevelUnlockZone& zone);

}  // namespace Halcyra::Level
