#pragma once

#include "engine/math/Color.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// Colours of the low-poly hotel by role.
struct LevelPalette {
    Engine::Color slab{0.93f, 0.85f, 0.69f, 1};
    Engine::Color outerWall{0.96f, 0.55f, 0.42f, 1};
    Engine::Color innerWall{0.98f, 0.93f, 0.82f, 1};
    Engine::Color step{0.85f, 0.72f, 0.55f, 1};
    Engine::Color carpet{0.80f, 0.16f, 0.24f, 1};
    Engine::Color rail{0.95f, 0.76f, 0.20f, 1};
    Engine::Color landing{0.85f, 0.72f, 0.55f, 1};
    Engine::Color shaft{0.55f, 0.62f, 0.75f, 1};
    Engine::Color door{0.75f, 0.80f, 0.86f, 1};
    Engine::Color facade{0.96f, 0.55f, 0.42f, 1};
    Engine::Color cabinFloor{0.45f, 0.48f, 0.55f, 1};
    Engine::Color ground{0.62f, 0.83f, 0.60f, 1};
};

/// Reads "palette" over the defaults of `level.palette`; every role is optional.
void ReadPaletteSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
