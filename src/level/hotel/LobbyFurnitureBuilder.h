#pragma once

namespace Engine {
class World;
}

namespace Halcyra::Level {

struct HotelFrame;
struct LevelFile;

/// Builds the lobby's decoration, from `lobby.furniture`: `Storey 0/Furniture/<name>` with
/// its pieces, and the board with the hotel's name, `Storey 0/Furniture/Name Sign`, on
/// storey 0's layer. Nothing walks round it and nothing buys it.
void BuildLobbyFurniture(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

}  // namespace Halcyra::Level
