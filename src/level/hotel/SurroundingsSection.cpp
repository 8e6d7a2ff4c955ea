/*
 * Reads the boxes around the hotel with ReadBoxes, replacing what level.surroundings held before.
 */
#include "level/hotel/SurroundingsSection.h"

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelValue.h"

namespace Halcyra::Level {

void ReadSurroundingsSection(const LevelValue& v, LevelFile& level) {
    level.surroundings = ReadBoxes(v);
}

}  // namespace Halcyra::Level
