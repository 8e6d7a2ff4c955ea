#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Halcyra::GamePlay::Guests {

class Guest;
class GuestGroup;
class LuggageLoader;

/// The registry of reception counters, of the groups waiting for pick-up and of the guests
/// following the porter (the ones the elevators move between storeys).
class GuestManager : public Zember::Ostrin::Singleton<GuestManager> {
public:
    std::vector<Engine::Handle<LuggageLoader>> luggageLoaders;  ///< Every counter that has started.
    std::vector<Engine::Handle<GuestGroup>> availableGuests;    ///< Groups with a room, waiting.
    std::vector<Engine::Handle<Guest>> guestsCollectedByPlayers;
    bool HasLuggage = false;  ///< At least one counter holds luggage.

    /// HasLuggage becomes whether any registered counter still holds luggage.
    void CheckHasLuggage();
    /// The group is no longer waiting.
    void OccupyGuestGroup(GuestGroup* group);
    /// The guest no longer follows the porter (delivered to its room).
    void RemoveCollectedGuest(Guest* guest);
    /// Drops entries whose objects are gone.
    void Prune();
};

}  // namespace Halcyra::GamePlay::Guests
