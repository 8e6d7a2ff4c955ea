/*
 * Exposes elevator state to scripts in two ways. Readers for a component type are handed the
 * object to read, while the "Elevators" fields look up the manager or the panel singleton
 * themselves at each read. Those must work before a level has created the singletons, so a missing
 * one reads as false or 0.
 */
#include "engine/inspect/Inspector.h"
#include "game/elevators/Elevator.h"
#include "game/elevators/ElevatorContactCountTrigger.h"
#include "game/elevators/ElevatorManager.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

// A stop's state, the cabin count, the ride and the panel.
void RegisterElevatorFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using namespace ElevatorSystem;
    Inspector::Register<Elevator>("IsUnlocked",
                                  [](const Elevator& e) { return InspectValue(e.IsUnlocked()); });
    Inspector::Register<ElevatorContactCountTrigger>(
        "contactCount", [](const ElevatorContactCountTrigger& t) { return InspectValue(t.contactCount); });
    Inspector::Register<ElevatorUIFloor>(
        "isFloorUnlocked", [](const ElevatorUIFloor& f) { return InspectValue(f.isFloorUnlocked); });
    Inspector::Register<ElevatorUIFloor>(
        "isElevatorOpened", [](const ElevatorUIFloor& f) { return InspectValue(f.isElevatorOpened); });
    Inspector::RegisterVirtual("Elevators", "used", [] {
        // Looked up inside the reader, not captured at registration, which may run before a
        // manager exists or outlive it.
        const ElevatorManager* m = ElevatorManager::Instance();
        return InspectValue(m && m->elevatorUsed);
    });
    Inspector::RegisterVirtual("Elevators", "riding", [] {
        const ElevatorManager* m = ElevatorManager::Instance();
        return InspectValue(m && m->IsRiding());
    });
    Inspector::RegisterVirtual("Elevators", "panelShown", [] {
        const ElevatorUI* ui = ElevatorUI::Instance();
        return InspectValue(ui && ui->IsShown());
    });
    // Without a manager this gives 0, the same value as a manager with an empty list.
    Inspector::RegisterVirtual("Elevators", "registered", [] {
        const ElevatorManager* m = ElevatorManager::Instance();
        return InspectValue(m ? static_cast<int>(m->Elevators().size()) : 0);
    });
}

}  // namespace Halcyra::Level::Script
