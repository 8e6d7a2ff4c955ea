#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "game/carrying/StackableProduct.h"

namespace Halcyra::GamePlay {

class ILuggageGuest;

/// A guest's luggage: a product that knows its owner and the room booked for the group.
class Luggage : public StackableProduct {
public:
    /// The owning guest's component (it implements ILuggageGuest).
    Engine::Handle<Engine::Component> guest;
    std::string roomId;                  ///< Room number text of the group's booked room.
    bool isCollectedFromLeader = false;  ///< Set once the leader has it in hand in the room.

    /// The owner as the luggage uses it; null when there is none or it is gone.
    ILuggageGuest* Guest() const;

    /// Runs once per frame from when the luggage is put into the room until the group's
    /// leader has it in hand, or is gone (then the luggage is destroyed).
    Engine::Routine WaitToCollectedFromLeader();

    /// Closer than this to the leader, the leader takes it (units).
    static constexpr float kPickUpDistance = 4.0f;
};

}  // namespace Halcyra::GamePlay
