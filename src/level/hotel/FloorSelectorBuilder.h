#pragma once

#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
class WorldText;
}  // namespace Engine

namespace Halcyra::Level {

/// Builds the site of every storey above 1 from the level file's `floorBuilding.selectors`,
/// after the hotel structure: on the storey below, "Storey N-1/Floor Selector N" is an unlock
/// zone (its price the economy table's floor-selector price, 0 by default, so it opens at
/// once) around the inactive "Selector" with its FloorSelector (the candidates of storey
/// N) and "Selector/Selector Trigger" (the volume with its outlined patch), and
/// "Floor Cam" (the cut-scene's virtual camera, inactive).
void BuildFloorSelectors(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

/// The board of a building site, "Sign" under `site`: "NEW FLOOR" over a hammer and the
/// site's price on a post, standing behind a patch `depth` deep, so the site reads as one from
/// across the storey. Returns the price's text ("Sign/Price"), for the caller to fill.
Engine::WorldText* BuildSiteSign(Engine::World& world, Engine::GameObject* site, float depth);

}  // namespace Halcyra::Level
