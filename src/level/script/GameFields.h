#pragma once

namespace Halcyra::Level::Script {

/// Registers the game's inspectable fields with Engine::Inspector (idempotent):
/// `GameEconomy.PlayerMoney`, `GameEconomy.CumulativeMoney`, `Level.current`,
/// `Hotel.currentStorey`, `PlayerMovement.IsMoving` and `.speed`, `VariableJoystick.Horizontal`,
/// `.Vertical` and `.joystickClosed`, and every economy value as `OWNER.NAME` (EconomyTable).
void RegisterGameFields();

}  // namespace Halcyra::Level::Script
