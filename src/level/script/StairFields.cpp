/*
 * Registers one field, isOpen, so that a script can read whether a StairFader is open, straight
 * from its member.
 */
#include "engine/inspect/Inspector.h"
#include "game/stairs/StairFader.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterStairFields() {
    using Engine::InspectValue;
    using GamePlay::StairSystem::StairFader;
    Engine::Inspector::Register<StairFader>("isOpen",
                                            [](const StairFader& f) { return InspectValue(f.isOpen); });
}

}  // namespace Halcyra::Level::Script
