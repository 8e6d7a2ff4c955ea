/*
 * Turns a price into its payment step, at least 1 for any positive price.
 */
#include "game/unlocks/Requirements.h"

#include <cmath>

namespace Halcyra::GamePlay::UnlockSystem {

int Requirements::StepAmount(int price) {
    if (price <= 0) return 0;
    return static_cast<int>(std::pow(static_cast<float>(price), 0.64f));
}

}  // namespace Halcyra::GamePlay::UnlockSystem
