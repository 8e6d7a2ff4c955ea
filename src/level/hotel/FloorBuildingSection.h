#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "game/core/FloorType.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// A door in a candidate floor: sliding leaves (a blocking one keeps luggage in and takes
/// any other load) or a swinging leaf. In the storey's frame.
struct LevelDoor {
    bool sliding = true;      ///< "slide" or "swing".
    LevelPoint position;      ///< Middle of the opening at floor level; the leaves lie across its +z.
    float width = 2.0f;       ///< The opening (units). > 0
    float height = 2.4f;      ///< (units) > 0
    bool shouldBlock = true;  ///< Sliding doors only.
    bool openInside = false;  ///< Swinging doors only: −90° instead of +90°.
};

/// What a floor type adds to the shared shell of a storey (slab, walls, stair, elevator)
/// when it is the one chosen there, in the storey's frame. The same for every storey.
struct LevelCandidate {
    GamePlay::FloorSystem::FloorType type = GamePlay::FloorSystem::FloorType::ROOMS;
    /// Furniture and partitions: drawn and solid; they grow from the floor when it opens.
    std::vector<LevelPiece> pieces;
    std::vector<LevelPoint> figures;          ///< Decorative people popping in on opening.
    std::vector<LevelPoint> sourceStations;   ///< Where the source stations will stand (utility).
    std::vector<LevelPoint> processStations;  ///< Where the process stations will stand (utility).
    std::vector<LevelDoor> doors;
};

/// The site where storey `storey` is bought, on the storey below, and its cut-scene camera.
struct LevelFloorSelector {
    int storey = 2;                  ///< [2, 25], each once.
    Engine::Vector3 position;        ///< Centre of the site's patch, storey `storey` − 1's frame.
    float width = 2.2f;              ///< (units) > 0
    float depth = 1.6f;              ///< (units) > 0
    Engine::Vector3 cameraPosition;  ///< The cut-scene camera, storey − 1's frame.
    Engine::Vector3 cameraLookAt;    ///< What it looks at, storey − 1's frame.
};

/// The floor building: the candidate types and one selector per storey above 1.
struct LevelFloorBuilding {
    std::vector<LevelCandidate> candidates;     ///< One per type a storey may offer.
    std::vector<LevelFloorSelector> selectors;  ///< Storeys 2 … 25, each once.

    const LevelCandidate* CandidateOf(GamePlay::FloorSystem::FloorType type) const {
        for (const LevelCandidate& c : candidates)
            if (c.type == type) return &c;
        return nullptr;
    }
};

/// Reads "floorBuilding" into `level.floorBuilding`. Needs the storeys read before it: every
/// candidate a storey lists must have its structure here.
void ReadFloorBuildingSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
