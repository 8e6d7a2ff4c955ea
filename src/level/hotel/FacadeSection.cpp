/*
 * Reads the facade's position and mesh box straight into the level, then finishes the object it
 * read from.
 */
#include "level/hotel/FacadeSection.h"

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

void ReadFacadeSection(const LevelValue& v, LevelFile& level) {
    LevelObject facade(v);
    level.facade.position = facade.Vec3("position");
    level.facade.mesh = ReadBox(facade.Field("mesh"));
    facade.Finish();
}

}  // namespace Halcyra::Level
