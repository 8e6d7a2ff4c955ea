#pragma once

#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Halcyra::GamePlay::RoomSystem {

class Room;

/// The pools of bought rooms that the guest spawner and the bellboys consult. A room is in
/// `allRooms` from its first activation on and, besides, in exactly one of the empty,
/// reserved and serviced lists — or in none while occupied. Stays run here, so that they
/// outlive the drop zone and the carrier.
class RoomManager : public Zember::Ostrin::Singleton<RoomManager> {
public:
    std::vector<Engine::Handle<Room>> allRooms;
    std::vector<Engine::Handle<Room>> emptyRooms;
    std::vector<Engine::Handle<Room>> reservedRooms;
    std::vector<Engine::Handle<Room>> servicedRooms;

    /// No room is empty.
    bool AllReserved() const { return emptyRooms.empty(); }
    /// Every room's luggage is on its way or delivered.
    bool AllServiced() const { return servicedRooms.size() == allRooms.size(); }

    void AppendRoom(Room* room);
    /// A uniformly random empty room, not removed from the pool; null when none is empty.
    Room* GetRandomEmptyRoom() const;
    void ReserveRoom(Room* room);
    void ServiceRoom(Room* room);
    /// Starts the room's stay of RoomProcessTime (read now).
    void OccupyRoom(Room* room);
    void EmptyRoom(Room* room);
    /// The stay: fills the day bar, pays the room's value after every DayDuration, and empties
    /// the room after `roomHireDuration` seconds.
    Engine::Routine EmptyRoomTimer(Engine::Handle<Room> room, float roomHireDuration);
};

}  // namespace Halcyra::GamePlay::RoomSystem
