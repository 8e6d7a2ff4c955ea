#pragma once

namespace Halcyra::ElevatorSystem {

/// The colour of a storey button's number plate.
enum class ColorChangeMode { DefaultColor = 0, CurrentFloorColor = 1, NotExistedFloorColor = 2 };

}  // namespace Halcyra::ElevatorSystem
