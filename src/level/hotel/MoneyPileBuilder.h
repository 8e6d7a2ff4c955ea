#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
#include "game/carrying/ProductData.h"

namespace Halcyra::GamePlay {
class MoneyDropZone;
class MoneyManager;
}  // namespace Halcyra::GamePlay

namespace Halcyra::Level {

/// The scene's "MoneyManager" with the bundle template (made once; later calls return it).
/// Build it before anything that makes money piles.
GamePlay::MoneyManager* BuildMoneyManager(Engine::World& world, const LevelFile& level);
/// The money bundles' product kind (the template's), or null before BuildMoneyManager.
GamePlay::ProductDataPtr MoneyKind();
/// The kind of `manager`'s bundles, or null when it has no template.
GamePlay::ProductDataPtr MoneyKind(const GamePlay::MoneyManager& manager);

/// The bundle template of BuildMoneyManager is a chunky block of green bills with a paper
/// band, in the money green of the HUD's icon, that squashes a little as it lands.

/// Builds the money piles of the level file's `moneyPiles` section: for each pile
/// `Storey N/Money Piles/<name>` (see MakeMoneyPile) of `money`'s bundles, with a TipJar when
/// the pile is seeded or tips; it books its money on its storey's own Floor (`hotel`).
void BuildMoneyPiles(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                     GamePlay::MoneyManager& money);

/// One money pile under `parent` (whose frame `pile.point` is in), on scene layer `layer`:
/// the object `pile.name` with the MoneyDropZone and its trigger volume (`pile.area`), its
/// "Stack" (the ProductStack of bundles, its footprint centred on the point) and a pale
/// "Patch" on the floor. Rooms and stations make theirs with it.
GamePlay::MoneyDropZone* MakeMoneyPile(Engine::GameObject& parent, const LevelMoneyPile& pile,
                                       const LevelMoneyPiles& money, int layer);

}  // namespace Halcyra::Level
