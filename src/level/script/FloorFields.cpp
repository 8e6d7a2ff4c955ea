/*
 * Exposes the hotel's floors, the navigation rebuild, the floor selectors, scene signs and the
 * build panel to scripts. Readers that start from a singleton check it at each read and fall back
 * to 0 or false, so a script can poll them while no level is loaded. The others are registered for
 * a component type and are handed the object.
 */
#include "engine/inspect/Inspector.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/WorldText.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorManager.h"
#include "game/floors/FloorSelector.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterFloorFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using GamePlay::FloorSystem::FloorManager;
    // One reader serves both names below, so Hotel.currentStorey and FloorManager.currentFloor
    // cannot disagree. With no manager it gives 0, which a script cannot tell from floor 0.
    const auto currentFloor = [] {
        const FloorManager* m = FloorManager::Instance();
        return InspectValue(m ? m->currentFloor : 0);
    };
    Inspector::RegisterVirtual("Hotel", "currentStorey", currentFloor);
    Inspector::RegisterVirtual("FloorManager", "currentFloor", currentFloor);
    Inspector::RegisterVirtual("FloorManager", "TotalMoneyOnHotel", [] {
        const FloorManager* m = FloorManager::Instance();
        return InspectValue(m ? m->TotalMoneyOnHotel : 0);
    });
    Inspector::RegisterVirtual("FloorManager", "floorCount", [] {
        const FloorManager* m = FloorManager::Instance();
        return InspectValue(m ? static_cast<int>(m->Floors().size()) : 0);
    });

    // The floor manager's navigation builder: a storey's floor is walkable once its
    // rebuild has swapped in.
    Inspector::RegisterVirtual("Navigation", "isRebuilding", [] {
        const FloorManager* m = FloorManager::Instance();
        // Two things can be missing here, the manager and its builder, and both lead to a null
        // surface. False therefore means "no rebuild running", not "a rebuild has finished".
        const Engine::NavMeshSurface* s = m ? m->navigationMeshBuilder.get() : nullptr;
        return InspectValue(s && s->isRebuilding());
    });
    Inspector::RegisterVirtual("Navigation", "buildCount", [] {
        const FloorManager* m = FloorManager::Instance();
        const Engine::NavMeshSurface* s = m ? m->navigationMeshBuilder.get() : nullptr;
        // Stays 0 while there is no surface, so a script can compare two readings taken before and
        // after a change.
        return InspectValue(s ? s->buildCount() : 0);
    });
    using GamePlay::FloorSystem::FloorSelector;
    Inspector::Register<FloorSelector>("selected",
                                       [](const FloorSelector& f) { return InspectValue(f.selected); });
    Inspector::Register<FloorSelector>("selectedIndex",
                                       [](const FloorSelector& f) { return InspectValue(f.selectedIndex); });
    Inspector::Register<FloorSelector>(
        "IsCutSceneRunning", [](const FloorSelector& f) { return InspectValue(f.IsCutSceneRunning()); });
    // What a sign in the scene says (the building site's price, a storey's number).
    Inspector::Register<Engine::WorldText>("text",
                                           [](const Engine::WorldText& t) { return InspectValue(t.text); });
    Inspector::RegisterVirtual("BuildUI", "IsOpen", [] {
        const GamePlay::FloorSystem::BuildUI* ui = GamePlay::FloorSystem::BuildUI::Instance();
        return InspectValue(ui && ui->IsOpen());
    });
    Inspector::RegisterVirtual("BuildUI", "SelectedFloorIndex", [] {
        GamePlay::FloorSystem::BuildUI* ui = GamePlay::FloorSystem::BuildUI::Instance();
        return InspectValue(ui ? ui->SelectedFloorIndex() : 0);
    });
}

}  // namespace Halcyra::Level::Script
