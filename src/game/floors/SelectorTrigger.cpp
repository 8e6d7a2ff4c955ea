/*
 * Passes entering and leaving on to the site's selector; an empty handle makes both do nothing.
 */
#include "game/floors/SelectorTrigger.h"

#include "game/floors/FloorSelector.h"

namespace Halcyra::GamePlay::FloorSystem {

void SelectorTrigger::OnInteractEnter() {
    if (FloorSelector* selector = floorSelector.get()) selector->Enter();
}

void SelectorTrigger::OnInteractExit() {
    if (FloorSelector* selector = floorSelector.get()) selector->Exit();
}

}  // namespace Halcyra::GamePlay::FloorSystem
