#pragma once

namespace Halcyra::Level::Script {

/// Registers the game's inspectable fields with Engine::Inspector (idempotent):
/// `GameEconomy.PlayerMoney`, `GameEconomy.CumulativeMoney`, `Level.current`,
/// `Hotel.currentStorey`, and the
/// fields of the game components that exist in this build.
void RegisterGameFields();

}  // namespace Halcyra::Level::Script
