#pragma once

#include <vector>

#include "level/hotel/AdZonesSection.h"
#include "level/hotel/CameraSection.h"
#include "level/hotel/CarrySection.h"
#include "level/hotel/ElevatorsSection.h"
#include "level/hotel/FacadeSection.h"
#include "level/hotel/FloorBuildingSection.h"
#include "level/hotel/GuestsSection.h"
#include "level/hotel/LevelGeometry.h"
#include "level/hotel/LobbySection.h"
#include "level/hotel/MoneyPilesSection.h"
#include "level/hotel/OfficesSection.h"
#include "level/hotel/PaletteSection.h"
#include "level/hotel/RoomsSection.h"
#include "level/hotel/StaffSection.h"
#include "level/hotel/StoreysSection.h"
#include "level/hotel/TutorialSection.h"
#include "level/hotel/UnlockZonesSection.h"

namespace Halcyra::Level {

/// The hotel as the level designer lays it out: every value that the storeys, stairs,
/// elevators, floor volumes, the facade and the lobby read from the scene. Positions are in
/// the storey's own frame (origin on the storey's floor at the hotel's centre line, y up,
/// +z towards the back wall) unless a field says "world". Loaded and checked by
/// LevelFileLoader; a loaded file satisfies every range stated here, and the walls of every
/// storey close it within the footprint.
///
/// Each system's part is a struct in its own `<Name>Section.h`, beside the builder that reads
/// it, together with the reader of its section of the file.
struct LevelFile {
    static constexpr int kStoreyCount = 26;  ///< Storeys 0 … 25.

    int format = 1;                ///< Version of the file layout. [1]
    float storeyHeight = 3.5f;     ///< Floor-to-floor height (units). > 0
    float footprintWidth = 24.0f;  ///< Extent along x (units). > 0
    float footprintDepth = 16.0f;  ///< Extent along z (units). > 0
    LevelCamera camera;
    LevelPalette palette;
    LevelFacade facade;
    LevelBox cabinFloor;  ///< The shared cabin-floor object's box, local to it.
    LevelLobby lobby;
    /// What lies around the hotel (ground, pavement, street), in world units: only seen, so
    /// that the camera never looks into the void. Nobody walks there: every storey is closed.
    std::vector<LevelBox> surroundings;
    LevelCarry carry;
    LevelGuests guests;
    std::vector<LevelStorey> storeys;          ///< Index = storey number. [exactly kStoreyCount]
    std::vector<LevelUnlockZone> unlockZones;  ///< Optional; none when absent.
    LevelMoneyPiles moneyPiles;                ///< Optional; the bundle's default size, no piles.
    std::vector<LevelAdZone> adZones;          ///< Optional; none when absent.
    /// Optional; without it no storey above 1 can be built.
    LevelFloorBuilding floorBuilding;
    LevelElevators elevators;    ///< Optional; no elevators when absent.
    LevelRoomLayout roomLayout;  ///< Optional; no rooms when absent.
    /// Optional; without it utility storeys stay empty and the hotel has no staff.
    LevelStaff staff;
    /// Optional; without it the hotel has no offices and no signs.
    LevelOffices offices;
    /// Optional; without it the hotel has no first-time tutorial.
    LevelTutorial tutorial;

    /// World height of storey `index`'s floor (units).
    float Elevation(int index) const { return static_cast<float>(index) * storeyHeight; }
};

}  // namespace Halcyra::Level
