#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// One money pile: the bundles beside a room or station, in a grid `limitX` wide and
/// `limitY` rows high, layers of them stepping back (+z) until 60 bundles, and the area the
/// porter stands in to collect it. Until rooms pay, a pile may take tips: it is seeded at a
/// fresh start and gets one tip every `tipInterval` seconds of play while it holds fewer
/// than `tipUpTo` bundles.
struct LevelMoneyPile {
    std::string name;  ///< Object name, unique. non-empty
    int storey = 0;    ///< [0, 25]
    LevelPoint point;  ///< Centre of the pile's footprint on the floor and its facing (storey frame).
    int limitX = 3;    ///< Bundles side by side. [1, 10]
    int limitY = 5;    ///< Rows of them. [1, 20]
    /// The collection volume, centred on the pile, standing on the floor (units). [> 0 each]
    Engine::Vector3 area{2.4f, 2.0f, 2.4f};
    int seedBundles = 0;       ///< Bundles on it at a fresh start. [0, 60]
    int seedValue = 10;        ///< Worth of each of them. [0, 1000000]
    int tipValue = 0;          ///< Money per tip; 0: no tips. [0, 1000000]
    float tipInterval = 2.0f;  ///< Seconds between tips. (0, 3600]
    int tipUpTo = 20;          ///< No tips while it holds this many bundles. [1, 60]
};

/// The money bundles (always the money green) and the piles of the level.
struct LevelMoneyPiles {
    /// A bundle's box (units); y is its height on a pile. [> 0 each]
    Engine::Vector3 bundleSize{0.5f, 0.16f, 0.28f};
    std::vector<LevelMoneyPile> piles;
};

/// Reads "moneyPiles" over the defaults of `level.moneyPiles`; pile names are unique.
void ReadMoneyPilesSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
