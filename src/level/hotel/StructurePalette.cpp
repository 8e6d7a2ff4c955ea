/*
 * Creates one named material per role from the level file's colours and stores it at the role's
 * enum value, where operator[] finds it again.
 */
#include "level/hotel/StructurePalette.h"

#include <utility>

#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {

StructurePalette::StructurePalette(const LevelPalette& p) {
    using Engine::Color;
    // Each entry names its role, so the table's order is free; a role without an entry would keep
    // a default-made handle.
    const std::pair<Role, std::pair<const char*, Color>> roles[] = {
        {Role::Slab, {"Slab", p.slab}},
        {Role::OuterWall, {"Outer Wall", p.outerWall}},
        {Role::InnerWall, {"Inner Wall", p.innerWall}},
        {Role::Step, {"Step", p.step}},
        {Role::Carpet, {"Carpet", p.carpet}},
        {Role::Rail, {"Rail", p.rail}},
        {Role::Landing, {"Landing", p.landing}},
        {Role::Shaft, {"Shaft", p.shaft}},
        {Role::Door, {"Door", p.door}},
        {Role::Facade, {"Facade", p.facade}},
        {Role::CabinFloor, {"Cabin Floor", p.cabinFloor}},
        {Role::Ground, {"Ground", p.ground}}};
    for (const auto& [role, look] : roles)
        materials_[static_cast<std::size_t>(role)] = Engine::Material::Create(look.first, look.second);
}

}  // namespace Halcyra::Level
