/*
 * Exposes the player's movement and the joystick to scripts. The movement and VariableJoystick
 * fields read the component they are handed, whereas Joystick.closed finds a joystick in the
 * current world by itself.
 */
#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "game/player/PlayerMovement.h"
#include "game/player/VariableJoystick.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterPlayerFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using GamePlay::PlayerMovement;
    Inspector::Register<PlayerMovement>("IsMoving",
                                        [](const PlayerMovement& m) { return InspectValue(m.IsMoving()); });
    Inspector::Register<PlayerMovement>("speed",
                                        [](const PlayerMovement& m) { return InspectValue(m.speed); });
    using GamePlay::VariableJoystick;
    Inspector::Register<VariableJoystick>(
        "Horizontal", [](const VariableJoystick& j) { return InspectValue(j.Horizontal()); });
    Inspector::Register<VariableJoystick>(
        "Vertical", [](const VariableJoystick& j) { return InspectValue(j.Vertical()); });
    Inspector::Register<VariableJoystick>(
        "joystickClosed", [](const VariableJoystick& j) { return InspectValue(j.joystickClosed); });
    // Reads the same flag as VariableJoystick.joystickClosed, but a script need not name the
    // object. The search is repeated at each read, so no pointer is kept across a level change;
    // with no joystick found the result is false.
    Inspector::RegisterVirtual("Joystick", "closed", [] {
        auto* j = Engine::World::Current().FindFirstObjectByType<VariableJoystick>(true);
        return InspectValue(j && j->joystickClosed);
    });
}

}  // namespace Halcyra::Level::Script
