/*
 * Publishes two money values and the current level to the inspector through readers that call
 * static getters. They need no instance and fetch a fresh value at each read.
 */
#include "engine/inspect/Inspector.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/config/EconomyTable.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterEconomyFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using Zember::Ostrin::Economy::GameEconomy;
    Inspector::RegisterVirtual("GameEconomy", "PlayerMoney",
                               [] { return InspectValue(GameEconomy::PlayerMoney()); });
    Inspector::RegisterVirtual("GameEconomy", "CumulativeMoney",
                               [] { return InspectValue(GameEconomy::CumulativeMoney()); });
    Inspector::RegisterVirtual("Level", "current",
                               [] { return InspectValue(Zember::Ostrin::PlayerPrefKeys::CurrentLevel()); });
    // The table adds its own fields last; where a name is registered twice, the later reader wins.
    RemoteSet::EconomyTable::RegisterInspectFields();  // e.g. ConfigurableProductData.KingSuiteValue
}

}  // namespace Halcyra::Level::Script
