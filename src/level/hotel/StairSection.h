#pragma once

#include "engine/math/Vector3.h"

namespace Halcyra::Level {

class LevelObject;

/// One staircase between a storey and the next, as a switchback: the lower flight climbs
/// from `position` along `direction` to the landing, the upper flight turns back beside it
/// and arrives on the storey above at `position`'s line. Both flights have `steps` steps,
/// so `2 × steps × stepHeight` equals the storey height.
struct LevelStair {
    Engine::Vector3 position;            ///< Middle of the front edge between the two flights (units).
    Engine::Vector3 direction{0, 0, 1};  ///< Climbing direction of the lower flight: ±x or ±z (unit).
    int steps = 7;                       ///< Steps per flight. [1, 64]
    float stepHeight = 0.25f;            ///< Rise of one step (units); climbable by the mover. (0, 0.3]
    float stepDepth = 0.5f;              ///< Run of one step (units). > 0
    float width = 2.0f;                  ///< Width of one flight (units). > 0
    float gap = 0.2f;                    ///< Divider wall between the flights (units). > 0
    float landingDepth = 2.0f;           ///< Depth of the landing beyond the flights (units). > 0
    float carpetWidth = 1.2f;            ///< Carpet strip on each flight (units). (0, width]
    float railHeight = 0.9f;             ///< Handrail height above the step noses (units). > 0
    bool lowerOnRight = true;            ///< The lower flight is on the right of `direction`.
    /// Whether each flight stands at the start. A hidden flight's pieces start at scale 0, so
    /// that it neither blocks nor carries anyone until it is shown.
    bool lowerShown = true;
    bool upperShown = true;
};

/// Reads the stair's fields of a storey's `stair` object (its blocker is the storey's).
LevelStair ReadStair(LevelObject& stair, float storeyHeight);

}  // namespace Halcyra::Level
