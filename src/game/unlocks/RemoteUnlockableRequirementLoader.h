#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Halcyra::GamePlay::UnlockSystem {

class Unlockable;

/// Gives the three offices' unlock zones their prices from the economy table when it is
/// created (the same values the offices report as their `Price`).
class RemoteUnlockableRequirementLoader : public Engine::Component {
public:
    Engine::Handle<Unlockable> hrRoomCost;       ///< The HR office's zone.
    Engine::Handle<Unlockable> managerRoomCost;  ///< The manager office's zone.
    Engine::Handle<Unlockable> financeRoomCost;  ///< The finance office's zone.

    void Awake() override;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
