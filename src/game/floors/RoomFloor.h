#pragma once

#include "game/floors/Floor.h"

namespace Halcyra::GamePlay::FloorSystem {

/// A storey of guest rooms.
class RoomFloor : public Floor {};

}  // namespace Halcyra::GamePlay::FloorSystem
