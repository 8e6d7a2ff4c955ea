/*
 * Lays the level file's colours over the defaults in `level.palette`: a table ties each key to the
 * field it fills, so a missing key leaves its colour as it was, and a new role needs a row in that
 * table.
 */
#include "level/hotel/PaletteSection.h"

#include <utility>

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

void ReadPaletteSection(const LevelValue& v, LevelFile& level) {
    LevelPalette& p = level.palette;
    LevelObject o(v);
    const std::pair<const char*, Engine::Color*> roles[] = {
        {"slab", &p.slab},       {"outerWall", &p.outerWall},   {"innerWall", &p.innerWall},
        {"step", &p.step},       {"carpet", &p.carpet},         {"rail", &p.rail},
        {"landing", &p.landing}, {"shaft", &p.shaft},           {"door", &p.door},
        {"facade", &p.facade},   {"cabinFloor", &p.cabinFloor}, {"ground", &p.ground}};
    for (const auto& [key, colour] : roles)
        if (auto c = o.Optional(key)) *colour = c->Colour();
    o.Finish();
}

}  // namespace Halcyra::Level
