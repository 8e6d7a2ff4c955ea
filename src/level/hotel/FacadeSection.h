#pragma once

#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// The facade: one mesh around the storeys below the porter's, raised as he climbs.
struct LevelFacade {
    Engine::Vector3 position;  ///< Starting world position of the facade object (units).
    LevelBox mesh;             ///< Its box, local to the facade object.
};

/// Reads "facade" into `level.facade`.
void ReadFacadeSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
