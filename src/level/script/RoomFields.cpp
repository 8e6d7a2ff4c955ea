/*
 * Exposes the room-number strip, the room manager's pools and each room's own state to scripts.
 * Pool sizes and pool membership are both read from the manager's lists at the time of the read,
 * so they follow a room as it moves between pools.
 */
#include <string>
#include <vector>

#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/rooms/RoomNumberHolder.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterRoomFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    // The room-number strip as the player reads it: the shown numbers from the top.
    Inspector::RegisterVirtual("RoomStrip", "numbers", [] {
        Engine::World* w = Engine::World::CurrentOrNull();
        const auto* strip =
            w ? w->FindFirstObjectByType<GamePlay::RoomSystem::RoomNumbersScrollUI>(true) : nullptr;
        // Holders without a room are skipped, so the text has no gaps: holders showing 101,
        // nothing and 102 give "101,102". A missing world or strip gives an empty string, as does
        // a strip with no rooms.
        std::string shown;
        if (strip)
            for (const auto& h : strip->roomNumberHolders)
                if (h && h->currentRoom)
                    shown += (shown.empty() ? "" : ",") + std::to_string(h->CurrentNumber);
        return InspectValue(shown);
    });
    using GamePlay::RoomSystem::Room;
    using GamePlay::RoomSystem::RoomManager;
    // Builds a size reader for one pool; the member pointer is captured by value because the
    // reader outlives this call. Entries are counted without looking at what their handles point
    // to.
    const auto poolSize = [](std::vector<Engine::Handle<Room>> RoomManager::*pool) {
        return [pool] {
            const RoomManager* m = RoomManager::Instance();
            return InspectValue(m ? static_cast<int>((m->*pool).size()) : 0);
        };
    };
    Inspector::RegisterVirtual("RoomManager", "allCount", poolSize(&RoomManager::allRooms));
    Inspector::RegisterVirtual("RoomManager", "emptyCount", poolSize(&RoomManager::emptyRooms));
    Inspector::RegisterVirtual("RoomManager", "reservedCount", poolSize(&RoomManager::reservedRooms));
    Inspector::RegisterVirtual("RoomManager", "servicedCount", poolSize(&RoomManager::servicedRooms));
    // Builds a membership test that compares addresses, so it finds this very room and not one
    // with an equal number. Without a manager it gives false.
    const auto inPool = [](std::vector<Engine::Handle<Room>> RoomManager::*pool) {
        return [pool](const Room& room) {
            const RoomManager* m = RoomManager::Instance();
            bool found = false;
            if (m)
                for (const auto& r : m->*pool) found = found || r.get() == &room;
            return InspectValue(found);
        };
    };
    Inspector::Register<Room>("IsOccupied", [](const Room& r) { return InspectValue(r.IsOccupied); });
    // Means "listed in emptyRooms" and is not the negation of IsOccupied, which is the room's own
    // flag: a room in neither state reads false for both.
    Inspector::Register<Room>("IsEmpty", inPool(&RoomManager::emptyRooms));
    Inspector::Register<Room>("IsRegistered", inPool(&RoomManager::allRooms));
    Inspector::Register<Room>("price", [](const Room& r) { return InspectValue(r.Price()); });
    Inspector::Register<Room>("roomType", [](const Room& r) {
        return InspectValue(std::string(GamePlay::RoomSystem::ToString(r.roomType)));
    });
    Inspector::Register<Room>("value", [](const Room& r) { return InspectValue(r.Value()); });
    Inspector::Register<Room>("plateText", [](const Room& r) {
        const Engine::Text* text = r.roomNoText.get();
        return InspectValue(text ? text->text() : std::string());
    });
}

}  // namespace Halcyra::Level::Script
