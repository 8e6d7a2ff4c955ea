/*
 * Registers the fields through which a script reads stations, utility floors and helpers. Most
 * readers take the object they are given and return one value from it, with 0, false or an empty
 * string standing in where a handle or component is missing. The hired count is different: it
 * belongs to no single object, so it searches the whole current world on each read.
 */
#include <string>

#include "engine/inspect/Inspector.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/agents/StateMachine.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/UtilityFloor.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"
#include "game/staff/HelperIdleState.h"
#include "game/staff/OnWayToGuestStation.h"
#include "game/staff/OnWayToProcessStation.h"
#include "game/staff/OnWayToRoom.h"
#include "game/staff/OnWayToSourceStation.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {
namespace {

using GamePlay::ProcessStation;
using GamePlay::SourceStation;
using GamePlay::Staff::HelperAgent;

// An unset grid handle counts as 0, so a script can't tell a station without a grid from one whose
// grid is empty.
int GridCount(const Engine::Handle<GamePlay::ProductStack>& grid) {
    return grid ? grid->CurrentObjCount() : 0;
}

// Finds the state by trying a dynamic_cast to each known class in turn. An empty string means
// there is no game object, state machine or current state; "?" means a state exists but none of
// the casts fits. A new state class needs its own line here to be readable by name.
std::string StateName(const HelperAgent& h) {
    const auto* machine =
        h.gameObject() ? h.gameObject()->GetComponent<GamePlay::Agents::StateMachine>() : nullptr;
    const GamePlay::Agents::State* s = machine ? machine->currentState.get() : nullptr;
    namespace S = GamePlay::Staff;
    if (!s) return "";
    if (dynamic_cast<const S::HelperIdleState*>(s)) return "HelperIdleState";
    if (dynamic_cast<const S::OnWayToGuestStation*>(s)) return "OnWayToGuestStation";
    if (dynamic_cast<const S::OnWayToRoom*>(s)) return "OnWayToRoom";
    if (dynamic_cast<const S::OnWayToSourceStation*>(s)) return "OnWayToSourceStation";
    if (dynamic_cast<const S::OnWayToProcessStation*>(s)) return "OnWayToProcessStation";
    return "?";
}

}  // namespace

void RegisterStaffFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    // Both station types offer a "count", but from different grids: here it is productSource, in
    // ProcessStation it is customerStack.
    Inspector::Register<SourceStation>(
        "count", [](const SourceStation& s) { return InspectValue(GridCount(s.productSource)); });
    // This is simply the component's enabled flag; the grid's contents play no part in it.
    Inspector::Register<SourceStation>("producing",
                                       [](const SourceStation& s) { return InspectValue(s.enabled()); });
    Inspector::Register<SourceStation>("IsMaxShown",
                                       [](const SourceStation& s) { return InspectValue(s.IsMaxShown()); });
    Inspector::Register<ProcessStation>(
        "count", [](const ProcessStation& s) { return InspectValue(GridCount(s.customerStack)); });
    Inspector::Register<ProcessStation>("isProcessing",
                                        [](const ProcessStation& s) { return InspectValue(s.isProcessing); });
    // activeSelf looks at the marker's own switch and not at its parents; an unset marker reads
    // false.
    Inspector::Register<ProcessStation>("idleMarker", [](const ProcessStation& s) {
        return InspectValue(s.sleepingEmoji && s.sleepingEmoji->activeSelf());
    });
    Inspector::Register<ProcessStation>("weight",
                                        [](const ProcessStation& s) { return InspectValue(s.Weight()); });
    Inspector::Register<GamePlay::FloorSystem::UtilityFloor>(
        "stationCount", [](const GamePlay::FloorSystem::UtilityFloor& f) {
            return InspectValue(static_cast<int>(f.unlockedProcessStations.size()));
        });
    Inspector::Register<HelperAgent>("state",
                                     [](const HelperAgent& h) { return InspectValue(StateName(h)); });
    Inspector::Register<HelperAgent>("IsHired", [](const HelperAgent& h) { return InspectValue(h.IsHired); });
    // The reader gets a const agent, so the const_cast is there to call HelperStack(); the stack
    // itself is only read. Without a stack both this field and the capacity read 0.
    Inspector::Register<HelperAgent>("carried", [](const HelperAgent& h) {
        auto* stack = const_cast<HelperAgent&>(h).HelperStack();
        return InspectValue(stack ? stack->ObjCount() : 0);
    });
    Inspector::Register<HelperAgent>("capacity", [](const HelperAgent& h) {
        auto* stack = const_cast<HelperAgent&>(h).HelperStack();
        return InspectValue(stack ? stack->stackLimit : 0);
    });
    Inspector::Register<HelperAgent>("speed", [](const HelperAgent& h) {
        auto* agent = const_cast<HelperAgent&>(h).NavigationAgent();
        return InspectValue(agent ? agent->speed() : 0.0f);
    });
    // Bellboys hired so far, in the whole hotel.
    Inspector::RegisterVirtual("Staff", "hiredBellboys", [] {
        // With no world open the count is 0 instead of an error. A record adds one only if it has
        // an agent and that agent is hired, so records still waiting for a hire are passed over.
        Engine::World* w = Engine::World::CurrentOrNull();
        int hired = 0;
        if (w)
            for (const auto* record : w->FindObjectsByType<GamePlay::Staff::HelperData>(true))
                if (record->helperAgent && record->helperAgent->IsHired) ++hired;
        return InspectValue(hired);
    });
}

}  // namespace Halcyra::Level::Script
