/*
 * Keeps the waiting and following lists and the luggage flag current as groups and luggage are
 * collected. The lists hold handles, so an entry can outlast its object until Prune drops it.
 */
#include "game/guests/GuestManager.h"

#include <algorithm>

#include "game/guests/Guest.h"
#include "game/guests/GuestGroup.h"
#include "game/guests/LuggageLoader.h"

namespace Halcyra::GamePlay::Guests {

void GuestManager::CheckHasLuggage() {
    // A counter that is gone or has no stack counts as empty, and with no counters the result is
    // false.
    HasLuggage = std::any_of(luggageLoaders.begin(), luggageLoaders.end(), [](const auto& loader) {
        return loader && loader->productStack && !loader->productStack->IsEmpty();
    });
}

void GuestManager::OccupyGuestGroup(GuestGroup* group) {
    const auto it =
        std::find(availableGuests.begin(), availableGuests.end(), Engine::Handle<GuestGroup>(group));
    // Erases the first match only; a group that is not listed changes nothing.
    if (it != availableGuests.end()) availableGuests.erase(it);
}

void GuestManager::RemoveCollectedGuest(Guest* guest) {
    const auto it = std::find(guestsCollectedByPlayers.begin(), guestsCollectedByPlayers.end(),
                              Engine::Handle<Guest>(guest));
    if (it != guestsCollectedByPlayers.end()) guestsCollectedByPlayers.erase(it);
}

void GuestManager::Prune() {
    std::erase_if(luggageLoaders, [](const auto& h) { return !h; });
    std::erase_if(availableGuests, [](const auto& h) { return !h; });
    std::erase_if(guestsCollectedByPlayers, [](const auto& h) { return !h; });
}

}  // namespace Halcyra::GamePlay::Guests
