#pragma once

#include "game/guests/GuestState.h"

namespace Halcyra::GamePlay::Guests {

/// A guest's starting state: walks to its target point on the first update after entry.
class GuestIdleState : public Agents::GuestState {
public:
    void UpdateState() override;
};

}  // namespace Halcyra::GamePlay::Guests
