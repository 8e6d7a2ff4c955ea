/*
 * Forwards each request to open a flight to that flight's fader, skipping a flight that has none.
 */
#include "game/stairs/Stair.h"

#include "game/stairs/StairFader.h"

namespace Halcyra::GamePlay::StairSystem {

void Stair::OpenLowerStair() {
    if (StairFader* fader = lowerStairFader.get()) fader->FadeIn();
}

void Stair::OpenUpperStair() {
    if (StairFader* fader = upperStairFader.get()) fader->FadeIn();
}

}  // namespace Halcyra::GamePlay::StairSystem
