#pragma once

#include "game/carrying/ProductData.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay {
class ProductStack;
}

namespace Halcyra::Level {

/// What BuildCarry made that the lobby's other builders need.
struct CarryParts {
    GamePlay::ProductDataPtr suitcase;               ///< The suitcases' kind and template.
    Engine::Handle<GamePlay::ProductStack> counter;  ///< The reception counter's stack.
    Engine::Handle<Engine::GameObject> pickupZone;   ///< Where the porter takes suitcases from it.
};

/// Builds what is carried, from the level file's `carry` section:
///  - the suitcase template (a chunky two-tone box with a handle, in one of the file's
///    colours) and its luggage kind;
///  - on `porter`'s model a "Carry Stack" behind his back (MultiTypeStack, the porter's
///    LimitedMultiTypeStack, the elevator visual toggle, a gentle sway) with the hidden
///    "MAX" label above it;
///  - on the lobby's reception counter marker its "Desk", its "Luggage Stack" of suitcases
///    and the "Pickup Zone" behind it. What fills the counter is up to the guests: their
///    luggage, or KeepCounterFilled in a hotel without guests.
CarryParts BuildCarry(Engine::World& world, const LevelFile& level, const HotelFrame::Lobby& lobby,
                      Engine::GameObject& porter);

/// The counter's stand-in supply while no guests bring luggage: a CounterHandOff on the
/// pickup zone that keeps `settings.counterFill` suitcases ready and hands them to the porter.
void KeepCounterFilled(const CarryParts& carry, const LevelCarry& settings);

}  // namespace Halcyra::Level
