#pragma once

#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Halcyra::Level {

/// Builds what is carried, from the level file's `carry` section:
///  - the suitcase template (a chunky two-tone box with a handle, in one of the file's
///    colours) and its luggage kind;
///  - on `porter`'s model a "Carry Stack" behind his back (MultiTypeStack, the porter's
///    LimitedMultiTypeStack, the elevator visual toggle, a gentle sway) with the hidden
///    "MAX" label above it;
///  - in the lobby the reception counter's "Desk" with its product stack of suitcases,
///    kept filled, and the "Pickup Zone" behind it that hands them to the porter.
/// Call after BuildHotelStructure (the counter stands on its marker) and BuildPorter.
void BuildCarry(Engine::World& world, const LevelFile& level, Engine::GameObject& porter);

}  // namespace Halcyra::Level
