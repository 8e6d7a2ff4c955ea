#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/FloorType.h"
#include "game/core/ProductType.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// How a utility storey's customers use their station.
enum class LevelCustomerPose { Sit, Lay };

/// What one utility floor type makes and how its stations look. Pieces of the source are in
/// the source site's frame, pieces of a process station in each process site's frame (their
/// front, where carriers stand, is −z).
struct LevelUtilityKind {
    GamePlay::FloorSystem::FloorType type = GamePlay::FloorSystem::FloorType::SPA;
    GamePlay::ProductType product = GamePlay::ProductType::Towel;  ///< Bottle, Stone, Food or Towel.
    LevelPiece item;                        ///< One product: its shape, box (bottom at y 0) and colour.
    std::vector<LevelPiece> sourcePieces;   ///< The source's furniture. [>= 1]
    std::vector<LevelPiece> processPieces;  ///< Each process station's furniture. [>= 1]
    LevelCustomerPose pose = LevelCustomerPose::Sit;
    LevelPoint customer;  ///< Where the customer's hips rest, process site frame.
    Engine::Color customerColor{0.95f, 0.55f, 0.45f, 1};
};

/// A grid of products on a station, in the station site's frame.
struct LevelStationGrid {
    int limitX = 4;         ///< Products side by side. [1, 10]
    int limitY = 3;         ///< Rows of them. [1, 10]
    Engine::Vector3 start;  ///< Where the first product sits (units).
};

/// The staff and the stations of the utility storeys.
struct LevelStaff {
    bool present = false;
    Engine::Color staffColor{0.49f, 0.34f, 0.84f, 1};  ///< Uniform of bellboys and helpers.
    // Bellboys, in the lobby's frame (storey 0).
    int bellboyCount = 5;         ///< In hiring order. [0, 20]
    LevelPoint bellboySpot;       ///< Where the first waits; the others stand beside him along +x.
    float bellboySpacing = 0.9f;  ///< (units) > 0
    // Stations: every utility candidate gets one source at its first source site and a
    // process station at each process site, numbered from 0 (free) in site order.
    LevelStationGrid sourceGrid{4, 3, {}};
    LevelStationGrid processGrid{3, 2, {}};
    Engine::Vector3 sourceLoadPoint{0, 0, -1.4f};   ///< Where carriers stand, source frame.
    Engine::Vector3 processLoadPoint{0, 0, -1.5f};  ///< Where carriers stand, process frame.
    float triggerSize = 1.6f;  ///< The carriers' square volume at a load point (units). > 0
    float zoneSize = 1.8f;     ///< Each station's unlock zone, square, on its load point (units). > 0
    Engine::Vector3 moneyPile{1.3f, 0, -1.5f};  ///< The process station's pile, process frame.
    int moneyColumns = 2;                       ///< [1, 10]
    int moneyRows = 3;                          ///< [1, 20]
    float markerHeight = 2.4f;                  ///< The idle marker over a process station (units). > 0
    // Utility helpers: one per utility storey, under its source, opened by a video.
    int helperCapacity = 4;                      ///< [1, 20]
    Engine::Vector3 helperZone{2.6f, 0, -1.2f};  ///< Its ad zone's patch, source frame.
    float helperRequiredTime = 2.0f;             ///< Standing before the video (s). [0, 600]
    std::vector<LevelUtilityKind> kinds;         ///< SPA, POOL, DINER and GYM, each once.

    const LevelUtilityKind* KindOf(GamePlay::FloorSystem::FloorType type) const {
        for (const LevelUtilityKind& k : kinds)
            if (k.type == type) return &k;
        return nullptr;
    }
};

/// Reads "staff" into `level.staff`. Needs the floor building read before it: every
/// utility candidate needs its kind here.
void ReadStaffSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
