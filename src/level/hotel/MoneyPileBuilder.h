#pragma once

#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay {
class MoneyDropZone;
}

namespace Halcyra::Level {

/// Builds the money of the level, from the level file's `moneyPiles` section:
///  - "MoneyManager" with the bundle template: a chunky block of green bills with a paper
///    band, in the money green of the HUD's icon, that squashes a little as it lands;
///  - for each pile `Storey N/Money Piles/<name>` (see MakeMoneyPile), with a TipJar when
///    the pile is seeded or tips.
/// Call after BuildHotelStructure (each pile books its money on its storey's Floor).
void BuildMoneyPiles(Engine::World& world, const LevelFile& level);

/// One money pile under `parent` (whose frame `pile.point` is in), on scene layer `layer`:
/// the object `pile.name` with the MoneyDropZone and its trigger volume (`pile.area`), its
/// "Stack" (the ProductStack of bundles, its footprint centred on the point) and a pale
/// "Patch" on the floor. Rooms and stations make theirs with it.
GamePlay::MoneyDropZone* MakeMoneyPile(Engine::GameObject& parent, const LevelMoneyPile& pile,
                                       const LevelMoneyPiles& money, int layer);

}  // namespace Halcyra::Level
