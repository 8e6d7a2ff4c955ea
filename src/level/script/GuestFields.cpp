/*
 * Exposes guest groups, waiting seats, luggage and each guest's state to scripts. Counts come from
 * the manager singletons or from a search of the current world, and read 0 when these are missing.
 * Fields of a single guest or loader are registered for the component type instead.
 */
#include <memory>

#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "game/carrying/ProductStack.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/WaitingRoomManager.h"
#include "level/hotel/HotelLevel.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterGuestFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    // The groups waiting and following, the counters, each guest's state.
    using GamePlay::Guests::GuestManager;
    // Builds a reader for one of the manager's lists. The parameter is `auto` so that lists of
    // different element types fit, and the member pointer is captured by value because it must
    // outlive this call. Prune runs before the size is taken, so this read, unlike a plain getter,
    // may change the manager.
    const auto guestCount = [](auto GuestManager::*list) {
        return [list] {
            GuestManager* m = GuestManager::Instance();
            if (m) m->Prune();
            return InspectValue(m ? static_cast<int>((m->*list).size()) : 0);
        };
    };
    Inspector::RegisterVirtual("GuestManager", "waitingGroups", guestCount(&GuestManager::availableGuests));
    Inspector::RegisterVirtual("GuestManager", "followingPorter",
                               guestCount(&GuestManager::guestsCollectedByPlayers));
    Inspector::RegisterVirtual("GuestManager", "HasLuggage", [] {
        const GuestManager* m = GuestManager::Instance();
        return InspectValue(m && m->HasLuggage);
    });
    // Counts group objects in the world, not entries in the manager's lists, so a group that is in
    // neither list can still be counted.
    Inspector::RegisterVirtual("GuestManager", "groupCount", [] {
        Engine::World* w = Engine::World::CurrentOrNull();
        return InspectValue(
            w ? static_cast<int>(w->FindObjectsByType<GamePlay::Guests::GuestGroup>(false).size()) : 0);
    });
    Inspector::RegisterVirtual("WaitingRoomManager", "freeSeats", [] {
        const auto* m = GamePlay::Guests::WaitingRoomManager::Instance();
        return InspectValue(m ? static_cast<int>(m->availableWaitingPlaces.size()) : 0);
    });
    using GamePlay::Guests::LuggageLoader;
    Inspector::Register<LuggageLoader>("luggageSpawned",
                                       [](const LuggageLoader& l) { return InspectValue(l.luggageSpawned); });
    Inspector::Register<LuggageLoader>("count", [](const LuggageLoader& l) {
        const GamePlay::ProductStack* s = l.productStack.get();
        return InspectValue(s ? s->CurrentObjCount() : 0);
    });
    using GamePlay::Guests::GuestAgent;
    Inspector::Register<GuestAgent>(
        "state", [](const GuestAgent& g) { return InspectValue(std::string(g.CurrentStateName())); });
    Inspector::Register<GuestAgent>("reachedTargetPoint",
                                    [](const GuestAgent& g) { return InspectValue(g.reachedTargetPoint); });
    Inspector::Register<GuestAgent>("IsSettling",
                                    [](const GuestAgent& g) { return InspectValue(g.IsSettling); });
    // The storey whose floor the guest stands on (the highest at or below its feet), read
    // from the installed level so that scripts need no storey heights.
    Inspector::Register<GuestAgent>("storey", [](const GuestAgent& g) {
        const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
        const float y = g.transform()->position().y;
        int storey = 0;
        // The last match wins, which is the highest storey as long as elevations rise with the
        // index. With storeys at 0, 4 and 8, a guest at y = 3.6 gives 4 <= 4.1 and so storey 1,
        // while y = 3.4 stays on 0. The half unit absorbs feet slightly below the floor; anything
        // lower than storey 1 reads as 0.
        for (int n = 1; n < static_cast<int>(level->storeys.size()); ++n)
            if (level->Elevation(n) <= y + 0.5f) storey = n;
        return InspectValue(storey);
    });
}

}  // namespace Halcyra::Level::Script
