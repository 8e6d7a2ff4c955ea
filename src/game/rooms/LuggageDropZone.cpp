/*
 * Carries out a luggage delivery at a room. The porter's entry starts SettleGuestGroup, which pops
 * the suitcase for this room number, moves it into place, opens the door and sends the guests to
 * their rest places. The routine then waits over later frames until the room reports itself
 * occupied, and only then hands it the group. Objects needed after that wait are held by handles,
 * since they may be destroyed meanwhile.
 */
#include "game/rooms/LuggageDropZone.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/SceneObjectExtension.h"
#include "framework/haptics/HapticManager.h"
#include "game/carrying/ILuggageGuest.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestAgent.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/GuestManager.h"
#include "game/player/Player.h"
#include "game/rooms/Room.h"

namespace Halcyra::GamePlay::RoomSystem {

void LuggageDropZone::Awake() {
    // A room that is already set is kept; the ancestors are searched only when there is none.
    if (!room) room = gameObject()->GetComponentInParent<Room>(true);
}

void LuggageDropZone::OnInteractEnter() {
    Player* porter = Player::Instance();
    if (porter) StartRoutine(SettleGuestGroup(porter->LimitedMultiTypeStack()));
    // Does not wait for the settling, which goes on over later frames.
    OnLuggageDropped.Invoke();
}

Engine::Routine LuggageDropZone::SettleGuestGroup(Engine::Handle<LimitedMultiTypeStack> stack) {
    Engine::Handle<LuggageDropZone> self(this);
    Engine::Handle<Room> target = room;
    if (!stack || !target) co_return;
    auto* luggage = dynamic_cast<Luggage*>(stack->Pop(target->RoomNo()));
    if (!luggage) co_return;
    const bool byPorter = stack->user == StackUser::Player;

    Engine::Transform* bag = luggage->transform();
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*luggage->gameObject(),
                                                              target->gameObject()->layer());
    Room* here = target.get();
    if (Engine::Transform* place = here ? here->luggagePlacePoint.get() : nullptr) {
        // The jump and the turn share one duration, so the suitcase lands already aligned.
        Engine::Tweens::Jump(bag, place->position(), kJumpHeight, 1, kJumpDuration);
        Engine::Tweens::Rotate(bag, place->rotation(), kJumpDuration);
    }
    if (byPorter) Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);

    // Read the owner first: the collect routine may end the suitcase in its first step, and
    // outside a frame that frees it at once.
    Guests::GuestGroup* group = nullptr;
    if (ILuggageGuest* owner = luggage->Guest())
        if (Engine::GameObject* groupObject = owner->GroupObject())
            group = groupObject->GetComponent<Guests::GuestGroup>();
    // The calls below run other code before the group is used again, so it is read back through
    // this handle.
    Engine::Handle<Guests::GuestGroup> groupHandle(group);
    if (group)
        if (Guests::Guest* leader = group->leader.get()) leader->luggage = luggage;
    StartRoutine(luggage->WaitToCollectedFromLeader());
    target->OpenDoor();
    target->SetSettling();

    Engine::Handle<Guests::GuestGroup> settled;
    Engine::Handle<Room> groupRoom = target;
    group = groupHandle.get();
    if (group) {
        Guests::GuestManager* guestManager = Guests::GuestManager::Instance();
        for (const auto& guest : group->guests) {
            if (!guest) continue;
            // Only the porter's delivery takes guests off the manager here; another carrier's
            // leaves them.
            if (byPorter && guestManager) guestManager->RemoveCollectedGuest(guest.get());
            if (Guests::GuestAgent* agent = guest->GuestAgent()) {
                agent->IsSettling = true;
                agent->Rest(target->GetAvailableRestPlace(), Guests::GuestAgent::kDefaultSpeed);
            }
        }
        // The delayed closing goes to the group's own target room when it has one, otherwise to
        // this zone's room.
        if (group->targetRoom) groupRoom = group->targetRoom;
        settled = group;
    }
    // A separate routine, so the 4 s delay does not hold up the occupancy wait below.
    StartRoutine(groupRoom->CloseDoor(kDoorCloseDelay));

    co_await Engine::NextFrame{};
    // A destroyed room also ends the wait; otherwise the condition would read IsOccupied through
    // an empty handle.
    Engine::WaitUntil occupied([target] { return !target || target->IsOccupied; });
    co_await std::move(occupied);
    // The group is null here if the luggage had none or it has since been destroyed.
    if (self && target) target->OccupyRoom(settled.get());
}

}  // namespace Halcyra::GamePlay::RoomSystem
