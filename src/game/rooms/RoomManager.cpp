/*
 * Keeps rooms in pool lists and runs each stay as a routine. ReserveRoom and ServiceRoom pass a
 * room from emptyRooms through reservedRooms to servicedRooms; OccupyRoom then takes it out and
 * starts EmptyRoomTimer, which ends in Room::EmptyRoom. Callers supply that order: the appends are
 * unconditional, and removing a room that is absent changes nothing.
 */
#include "game/rooms/RoomManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIImage.h"
#include "game/carrying/MoneyManager.h"
#include "game/config/ConfigurableProductData.h"
#include "game/rooms/Room.h"

namespace Halcyra::GamePlay::RoomSystem {
namespace {

using RoomList = std::vector<Engine::Handle<Room>>;

void Remove(RoomList& list, Room* room) {
    const auto it = std::find(list.begin(), list.end(), room);
    if (it != list.end()) list.erase(it);
}

// One day's pay onto the room's pile, at the value of this moment.
void PayDay(Room& room) {
    if (MoneyManager* money = MoneyManager::Instance())
        money->ProduceMoney(room.moneyDropZone.get(), room.gameObject()->layer(), room.Floor(), room.Value());
    else
        Engine::Log::Error("MoneyManager missing !", &room);
}

void SetFill(Room& room, float fill) {
    if (Engine::UIImage* bar = room.dayFillBar.get()) bar->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace

void RoomManager::AppendRoom(Room* room) {
    allRooms.emplace_back(room);
    emptyRooms.emplace_back(room);
}

Room* RoomManager::GetRandomEmptyRoom() const {
    if (emptyRooms.empty()) return nullptr;
    // Relies on Range excluding its upper bound: three empty rooms give the indices 0 to 2.
    return emptyRooms[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(emptyRooms.size())))]
        .get();
}

void RoomManager::ReserveRoom(Room* room) {
    Remove(emptyRooms, room);
    reservedRooms.emplace_back(room);
}

void RoomManager::ServiceRoom(Room* room) {
    servicedRooms.emplace_back(room);
    Remove(reservedRooms, room);
}

void RoomManager::OccupyRoom(Room* room) {
    Remove(servicedRooms, room);
    // The stay's length is fixed here, whereas the routine reads DayDuration again every frame.
    StartRoutine(EmptyRoomTimer(room, RemoteSet::ConfigurableProductData::RoomProcessTime));
}

void RoomManager::EmptyRoom(Room* room) {
    emptyRooms.emplace_back(room);
}

Engine::Routine RoomManager::EmptyRoomTimer(Engine::Handle<Room> room, float roomHireDuration) {
    float dayTimer = 0.0f;
    float totalTimer = 0.0f;
    while (totalTimer < roomHireDuration) {
        co_await Engine::NextFrame{};
        Room* stay = room.get();
        // The room may have been destroyed during the wait, so the handle is resolved anew each
        // frame and the stay ends unpaid without it.
        if (!stay) co_return;
        const float dt = Engine::Time::deltaTime();
        dayTimer += dt;
        totalTimer += dt;
        // Read each frame: a booking-price upgrade or a remote value applies from the next day on.
        const float dayDuration = RemoteSet::ConfigurableProductData::DayDuration;
        SetFill(*stay, 1.0f - dayTimer / dayDuration);
        // The comparison is strict and the surplus is dropped. With 0.5 s frames and a 10 s day,
        // pay falls at 10.5 s and 21 s; a 25 s stay pays twice and nothing for its last part-day.
        if (dayTimer > dayDuration) {
            dayTimer = 0.0f;
            PayDay(*stay);
        }
    }
    if (Room* stay = room.get()) {
        SetFill(*stay, 0.0f);
        stay->EmptyRoom();
    }
}

}  // namespace Halcyra::GamePlay::RoomSystem
