/*
 * Passes `value` to the linked flight's fader on entry; an unset link does nothing.
 */
#include "game/stairs/StairTrigger.h"

#include "game/stairs/StairFader.h"

namespace Halcyra::GamePlay::StairSystem {

void StairTrigger::OnInteractEnter() {
    if (StairFader* fader = stairFader.get()) fader->SetActive(value);
}

}  // namespace Halcyra::GamePlay::StairSystem
