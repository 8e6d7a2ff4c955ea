/*
 * Ties one guest to its luggage, agent, room and group. Awake hides the luggage, and HoldLuggage
 * later brings it out under the hold point, either the guest's own piece or one handed over. Code
 * that holds only the ILuggageGuest interface reaches the group, the room service and the pick-up
 * of the whole group through here. The links are handles resolved at each use, so a missing object
 * skips its step.
 */
#include "game/guests/Guest.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/SceneObjectExtension.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/UIManager.h"
#include "game/agents/CharacterAnimationController.h"
#include "game/carrying/Luggage.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/rooms/RoomNumbersScrollUI.h"

namespace Halcyra::GamePlay::Guests {
void Guest::Awake() {
    if (!luggage) luggage = GetComponentInChildren<Luggage>(true);
    if (Luggage* own = luggage.get()) {
        own->guest = this;
        own->gameObject()->SetActive(false);
    }
    if (Guests::GuestAgent* agent = GuestAgent()) agent->agentLuggage = luggage;
}

// A guest made from a template starts with the template's handles; remapping them through the
// clone context makes them refer to the copy's own luggage, hold point and particles.
void Guest::OnCloned(const Engine::CloneContext& context) {
    luggage = context.Remap(luggage);
    luggageHoldPoint = context.Remap(luggageHoldPoint);
    pufParticle = context.Remap(pufParticle);
}

// Looked up on first use and cached, so callers need not wait for Awake; while nothing is found,
// each call searches again.
Guests::GuestAgent* Guest::GuestAgent() {
    if (!agent_) agent_ = GetComponent<Guests::GuestAgent>();
    return agent_.get();
}

void Guest::HoldLuggage() {
    Luggage* held = luggage.get();
    if (!held) return;
    Engine::Transform* item = held->transform();
    held->gameObject()->SetActive(true);
    // Earlier tweens on the piece are stopped first, or they would go on writing its position
    // against the ones started below. Reparenting comes next because those run in local space:
    // zero offset and identity rotation mean the hold point's own pose.
    Engine::Tweens::KillTarget(item);
    item->SetParent(luggageHoldPoint ? luggageHoldPoint.get() : transform(), true);
    // The callback holds a handle, not `this`: the guest may be gone before the 0.2 s are over,
    // and then nothing happens.
    Engine::Handle<Guest> self(this);
    Engine::Tweens::LocalMove(item, {}, kHoldTime).OnComplete([self] {
        if (Guest* guest = self.get())
            if (Guests::GuestAgent* agent = guest->GuestAgent())
                if (Agents::CharacterAnimationController* animation = agent->AnimationController())
                    animation->SetAnimatorBool(Agents::AnimationType::HandsEmpty, false);
    });
    Engine::Tweens::LocalRotate(item, Engine::Quaternion::Identity(), kHoldTime);
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*held->gameObject(), gameObject()->layer());
}

// A null room clears the assignment and empties the room id on the luggage too.
void Guest::AssignRoom(RoomSystem::Room* room) {
    assignedRoom = room;
    if (Luggage* own = luggage.get()) own->roomId = room ? room->RoomNo() : std::string();
}

void Guest::DisplayRoomNumber() {
    RoomSystem::Room* room = assignedRoom.get();
    if (!room) return;
    auto* ui = Zember::Ostrin::UI::UIManager::Instance();
    Zember::Ostrin::UI::InGameUI* hud = ui ? ui->InGameUI() : nullptr;
    if (auto* strip = hud ? hud->RoomNumbersScrollUI<RoomSystem::RoomNumbersScrollUI>() : nullptr)
        strip->AddNewRoom(room);
}

Engine::Transform* Guest::GroupLeader() {
    GuestGroup* group = assignedGroup.get();
    Guest* first = group ? group->leader.get() : nullptr;
    return first ? first->transform() : nullptr;
}

Engine::GameObject* Guest::GroupObject() {
    GuestGroup* group = assignedGroup.get();
    return group ? group->gameObject() : nullptr;
}

void Guest::HoldLuggage(Luggage& delivered) {
    luggage = &delivered;
    HoldLuggage();
}

void Guest::ServiceRoom() {
    RoomSystem::RoomManager* rooms = RoomSystem::RoomManager::Instance();
    if (rooms && assignedRoom) rooms->ServiceRoom(assignedRoom.get());
}

// One guest is enough to collect all: the call is passed on to its group. Only the porter's
// pick-up lists the members as collected, so a group of three adds three entries for him and none
// for a bellboy.
void Guest::CollectGuests(Engine::Transform* carrier, StackUser user) {
    GuestGroup* group = assignedGroup.get();
    if (!group) return;
    if (user == StackUser::Player)
        if (GuestManager* manager = GuestManager::Instance())
            for (const auto& member : group->guests)
                if (member) manager->guestsCollectedByPlayers.push_back(member);
    group->CollectGuests(carrier, user);
}

}  // namespace Halcyra::GamePlay::Guests
