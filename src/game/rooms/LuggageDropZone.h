#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/IInteractable.h"

namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
}

namespace Halcyra::GamePlay::RoomSystem {

class Room;

/// The trigger in front of a room where a carrier hands over a group's luggage; the zone
/// then sends the group to the room's rest places and occupies the room.
class LuggageDropZone : public Engine::Component, public IInteractable {
public:
    static constexpr float kJumpHeight = 2.0f;      ///< (units)
    static constexpr float kJumpDuration = 0.4f;    ///< Also the turn (s).
    static constexpr float kDoorCloseDelay = 4.0f;  ///< After the delivery (s).

    Engine::Handle<Room> room;  ///< Among the ancestors, found at creation.
    /// Raised on every porter entry, with or without luggage for this room.
    Engine::Event<> OnLuggageDropped;

    void Awake() override;

    /// The porter steps in: settles with his stack, then raises OnLuggageDropped.
    void OnInteractEnter() override;
    void OnInteractExit() override {}

    /// Takes this room's luggage off `stack` (the porter's or a bellboy's), puts it in the
    /// room and settles its group; ends at once when the stack holds none for this room.
    Engine::Routine SettleGuestGroup(Engine::Handle<LimitedMultiTypeStack> stack);
};

}  // namespace Halcyra::GamePlay::RoomSystem
