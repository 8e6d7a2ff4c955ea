/*
 * Keeps the guests of one arrival acting as a unit. Awake gathers the members and picks the
 * leader, Start puts the luggage in his hand, AssignRoom spreads the room, and CollectGuests sends
 * everyone after the carrier. A room must be assigned before collection, or nobody is told to
 * follow.
 */
#include "game/guests/GuestGroup.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestManager.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/rooms/Room.h"

namespace Halcyra::GamePlay::Guests {

void GuestGroup::Awake() {
    guests.clear();
    for (Guest* guest : gameObject()->GetComponentsInChildren<Guest>(true)) guests.emplace_back(guest);
    if (guests.empty()) {
        Engine::Log::Error("There is no guest in the group.", gameObject());
        return;
    }
    leader = guests.front();
    const Engine::Handle<GuestGroup> self(this);
    for (const auto& handle : guests)
        if (Guest* guest = handle.get()) guest->assignedGroup = self;
}

// Waits for Start because each guest hides its luggage in its own Awake, which could otherwise run
// later and hide the piece again.
void GuestGroup::Start() {
    if (Guest* first = leader.get()) first->HoldLuggage();
}

void GuestGroup::AssignRoom(RoomSystem::Room* room) {
    targetRoom = room;
    for (const auto& guest : guests)
        if (guest) guest->AssignRoom(room);
}

void GuestGroup::CollectGuests(Engine::Transform* followTarget, StackUser user) {
    if (user == StackUser::Player)
        if (Guest* first = leader.get()) first->DisplayRoomNumber();
    if (GuestManager* manager = GuestManager::Instance()) manager->OccupyGuestGroup(this);
    RoomSystem::Room* room = targetRoom.get();
    if (!room) {
        Engine::Log::Error("TargetRoom Null", gameObject());
        return;
    }
    room->SetReservedVisuals(user);
    WaitingRoomManager* lobby = WaitingRoomManager::Instance();
    const float speed = user == StackUser::Player ? kPorterFollowSpeed : kBellBoyFollowSpeed;
    for (const auto& guest : guests) {
        GuestAgent* agent = guest ? guest->GuestAgent() : nullptr;
        if (!agent) continue;
        // Seat and standing spot are given back before the follow order, so that later arrivals
        // can use them. An empty restPosition means the guest was never sent to a seat.
        if (lobby && agent->RestPlace.restPosition) lobby->EmptyLastRestPlace(agent->RestPlace);
        if (lobby) lobby->ReturnStandingSpot(agent->standingSpot.get());
        // Forgotten once returned, so the agent no longer refers to a spot that another guest may
        // take.
        agent->standingSpot = {};
        agent->Follow(followTarget, speed);
        if (Agents::CharacterAnimationController* animation = agent->AnimationController())
            animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
    }
}

}  // namespace Halcyra::GamePlay::Guests
