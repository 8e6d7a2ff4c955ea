/*
 * Registers open storeys by number, relays their money totals to the finance panel and collects
 * the whole hotel's money at once.
 */
#include "game/floors/FloorManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/UIManager.h"
#include "game/floors/Floor.h"

namespace Halcyra::GamePlay::FloorSystem {

Floor* FloorManager::GetFloor(int floorId) const {
    auto it = floors_.find(floorId);
    return it == floors_.end() ? nullptr : it->second.get();
}

bool FloorManager::AppendFloor(Floor& floor) {
    const int id = floor.floorId;
    // A number whose floor has been destroyed counts as free and can be registered again.
    if (GetFloor(id)) {
        Engine::Log::Error("Floor " + std::to_string(id) + " is already registered", &floor);
        return false;
    }
    floors_[id] = &floor;
    // A surface that has not built yet builds everything open at its start anyway.
    if (Engine::NavMeshSurface* surface = navigationMeshBuilder.get();
        surface && (surface->buildCount() > 0 || !surface->buildOnStart()))
        surface->RebuildAsync();
    // Floor updates the hotel total before raising this event, so the panel gets both new values.
    floor.OnAccumulatedMoneyOnFloorChanged.Add(this, [this, id](int total) {
        if (FinancePanelUpdate) FinancePanelUpdate(id, total, TotalMoneyOnHotel);
    });
    return true;
}

void FloorManager::CollectAllMoneys() {
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
    const int count = static_cast<int>(floors_.size());
    // Relies on storeys numbered from 0 without gaps: with three registered, keys 0 to 2 are
    // visited. The first inactive storey ends the walk.
    for (int key = 0; key < count; ++key) {
        Floor* floor = GetFloor(key);
        if (!floor) continue;
        if (!floor->gameObject()->activeInHierarchy()) break;
        floor->CollectMoneysOnFloor();
    }
    if (LogCollectAllEvent) LogCollectAllEvent(TotalMoneyOnHotel);
    if (auto* counter = Zember::Ostrin::UI::UIManager::Counter()) counter->AddMoney(TotalMoneyOnHotel);
    AllMoneyCollected.Invoke();
    // Cleared last, because the storeys reset without notifying and the calls above still need the
    // sum.
    TotalMoneyOnHotel = 0;
}

}  // namespace Halcyra::GamePlay::FloorSystem
