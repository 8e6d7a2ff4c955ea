/*
 * Brings guest groups into the lobby for one luggage counter. An endless routine waits for space
 * at the counter and a free room, instantiates a random group, reserves its room and walks its
 * members in. A second routine per group then follows the leader, moves his luggage to the counter
 * once he has arrived and sends him to a rest place. Both run across many frames, so the second
 * one looks its objects up again after each wait.
 */
#include "game/guests/GuestSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/ProductStack.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/guests/LuggageLoader.h"
#include "game/guests/WaitingRoomManager.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"

namespace Halcyra::GamePlay::Guests {

void GuestSpawner::Start() {
    StartSpawnCor();
}

// Stops a running loop before starting another, so calling this again never leaves two loops
// spawning side by side.
void GuestSpawner::StartSpawnCor() {
    if (spawnCor_) StopRoutine(spawnCor_);
    spawnCor_ = StartRoutine(SpawnCor());
}

bool GuestSpawner::HasEmptySpot() const {
    const LuggageLoader* loader = luggageLoader.get();
    return loader && !loader->IsFull();
}

// A missing room manager counts as fully reserved, which keeps the spawn loop waiting instead of
// making groups that have no room to go to.
bool GuestSpawner::AllReserved() {
    const RoomSystem::RoomManager* rooms = RoomSystem::RoomManager::Instance();
    return !rooms || rooms->AllReserved();
}

GuestGroup* GuestSpawner::SpawnGroup() {
    if (guestGroupList.empty()) return nullptr;
    // The draw is used as an index, so it must stay below the list's size: with three templates it
    // may be 0, 1 or 2.
    const auto pick =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(guestGroupList.size())));
    const Engine::GameObject* kind = guestGroupList[pick].get();
    if (!kind) return nullptr;
    // Counted when the group is made, long before the piece itself is pushed onto the counter by
    // LuggageDropSequence.
    if (LuggageLoader* loader = luggageLoader.get()) ++loader->luggageSpawned;
    Engine::Transform* at = spawnPoint ? spawnPoint.get() : transform();
    Engine::GameObject* made =
        Engine::World::Current().Instantiate(*kind, at->position(), at->rotation(), at);
    return made ? made->GetComponent<GuestGroup>() : nullptr;
}

// No wait lies between drawing the room and reserving it, so no other routine can take it in
// between. Without an empty room the group is neither listed as waiting nor given a room.
void GuestSpawner::MatchGuestWithRoom(GuestGroup& group) {
    RoomSystem::RoomManager* rooms = RoomSystem::RoomManager::Instance();
    RoomSystem::Room* room = rooms ? rooms->GetRandomEmptyRoom() : nullptr;
    if (!room) return;
    if (GuestManager* manager = GuestManager::Instance()) manager->availableGuests.emplace_back(&group);
    rooms->ReserveRoom(room);
    group.AssignRoom(room);
}

Engine::Routine GuestSpawner::SpawnCor() {
    int walkPoint = 0;
    for (;;) {
        while (!HasEmptySpot()) co_await Engine::NextFrame{};
        while (AllReserved()) co_await Engine::NextFrame{};
        if (GuestGroup* group = SpawnGroup()) {
            MatchGuestWithRoom(*group);
            Guest* leader = group->leader.get();
            GuestAgent* agent = leader ? leader->GuestAgent() : nullptr;
            // An index past the end of the list gives no point, and then nobody in the group gets
            // a walk order from here.
            const Engine::Transform* point = walkPoint < static_cast<int>(guestWalkPoints.size())
                                                 ? guestWalkPoints[walkPoint].get()
                                                 : nullptr;
            if (agent && point) agent->WalkToPoint(point->position(), GuestAgent::kDefaultSpeed);
            // The others walk in with him and wait on standing spots of their own, next to each
            // other, rather than heading for their state's default point (the world origin, the
            // lobby's middle). Without a free spot they wait around his walk point, a step apart.
            if (point) {
                WaitingRoomManager* lobby = WaitingRoomManager::Instance();
                int member = 0;
                for (const auto& guest : group->guests) {
                    Guest* g = guest.get();
                    GuestAgent* other = g && g != leader ? g->GuestAgent() : nullptr;
                    if (!other) continue;
                    if (Engine::Transform* spot = lobby ? lobby->TakeStandingSpot() : nullptr) {
                        // Remembered on the agent so that GuestGroup::CollectGuests can hand the
                        // spot back to the lobby.
                        other->standingSpot = spot;
                        other->WalkToPoint(spot->position(), GuestAgent::kDefaultSpeed);
                        continue;
                    }
                    // Only members left without a spot advance the counter. The first stands at
                    // angle 0, kWaitRingRadius along x from the walk point, and the next
                    // kWaitRingStep radians further round.
                    const float a = kWaitRingStep * static_cast<float>(member++);
                    other->WalkToPoint(
                        point->position() + Engine::Vector3{std::cos(a), 0.0f, std::sin(a)} * kWaitRingRadius,
                        GuestAgent::kDefaultSpeed);
                }
            }
            // Successive groups use points 0, 1, 0, 1 and so on; a failed spawn does not use up a
            // turn.
            walkPoint = walkPoint == 1 ? 0 : walkPoint + 1;
            // Started as a routine of its own, so the next spawn does not depend on this leader's
            // arrival.
            StartRoutine(LuggageDropSequence(group));
        }
        // Also reached when no group was made, so the endless loop still gives up control in each
        // pass.
        co_await Engine::WaitForSeconds{kGuestSpawnDelay};
    }
}

// The handle is taken by value and lives in the routine's frame, which keeps the lambda's
// reference to it valid across the waits. If the group, its leader or his agent disappears, the
// sequence ends quietly.
Engine::Routine GuestSpawner::LuggageDropSequence(Engine::Handle<GuestGroup> group) {
    auto leaderAgent = [&group]() -> GuestAgent* {
        GuestGroup* g = group.get();
        Guest* leader = g ? g->leader.get() : nullptr;
        return leader ? leader->GuestAgent() : nullptr;
    };
    for (;;) {
        GuestAgent* agent = leaderAgent();
        if (!agent) co_return;
        if (agent->reachedTargetPoint) break;
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds{kLuggageSendingDelay};
    // Fetched again because the objects may have been destroyed during the delay.
    GuestAgent* agent = leaderAgent();
    if (!agent) co_return;
    GuestGroup* arrived = group.get();
    Guest* leader = arrived ? arrived->leader.get() : nullptr;
    if (!leader) co_return;
    if (LuggageLoader* loader = luggageLoader.get())
        if (ProductStack* counter = loader->productStack.get()) counter->Push(leader->luggage.get());
    if (GuestManager* manager = GuestManager::Instance()) manager->HasLuggage = true;
    // The rest order comes after the hand-over of the luggage and goes to the leader alone; the
    // other members stay where they were sent until the group is collected.
    if (WaitingRoomManager* lobby = WaitingRoomManager::Instance())
        agent->Rest(lobby->GetAvailableRestPlace(), GuestAgent::kDefaultSpeed);
    if (Agents::CharacterAnimationController* animation = agent->AnimationController())
        animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, true);
}

}  // namespace Halcyra::GamePlay::Guests
