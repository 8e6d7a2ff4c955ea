#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// A bouncing arrow whose tip points down at `tip` (storey frame).
struct LevelGuideArrow {
    int storey = 0;  ///< [0, 1]
    Engine::Vector3 tip;
};

/// A text floating in a storey, reading for a viewer on its forward side.
struct LevelGuideLabel {
    int storey = 0;  ///< [0, 1]
    LevelPoint point;
    std::string text;   ///< [non-empty]
    float size = 0.8f;  ///< Letter height (units). > 0
};

/// Translucent grey boxes over a part of a storey that is not yet in play.
struct LevelOverlay {
    int storey = 0;               ///< [0, 1]
    std::vector<LevelBox> boxes;  ///< [>= 1]
};

/// A thing made of pieces that stands in a storey (the obstacle, the cart).
struct LevelGuideProp {
    int storey = 0;  ///< [0, 1]
    LevelPoint point;
    std::vector<LevelPiece> pieces;  ///< In the prop's frame. [>= 1]
};

/// A camera the tutorial switches to for a moment, in the lobby's frame.
struct LevelGuideCamera {
    Engine::Vector3 position;
    Engine::Vector3 lookAt;  ///< [!= position]
};

/// The first-time tutorial's guidance objects on the lobby (storey 0) and the storey above
/// it (storey 1), and the rooms of storey 1 it leads the player through.
struct LevelTutorial {
    bool present = false;  ///< Without the section the hotel has no tutorial.

    Engine::Color arrowColor{1.0f, 0.76f, 0.1f, 1.0f};
    float arrowSize = 1.0f;  ///< Scale of every arrow (1: 1.6 units tall). > 0
    /// The room arrow points at the interface's room strip instead, and shows with it.
    LevelGuideArrow collectSuitcases, dropSuitcaseLeftRoom, unlockRoom, goDown, managerRooms,
        useElevatorsToShortcuts;

    LevelGuideLabel firstFloorText, secondFloorText;

    Engine::Color overlayColor{0.2f, 0.22f, 0.27f, 0.55f};  ///< Its alpha is "overlayOpacity". (0, 1]
    LevelOverlay firstFloor, secondFloor, firstFloorFrontStair, buildFloor;

    LevelGuideProp obstacle;  ///< Solid; closes the way up until the first room is bought.
    LevelGuideProp cart;      ///< The reception's luggage cart (storey 0).

    LevelGuideCamera buildFloorCam, managerCam, elevatorCam;
    float cameraBlend = 0.5f;  ///< Blend into and out of each guidance camera (s). [0, 2]

    /// The build site of the first room storey, on the lobby's floor.
    Engine::Vector3 buildSite;
    float buildSiteWidth = 2.2f, buildSiteDepth = 1.6f;  ///< > 0

    /// Slots of storey 1 (roomLayout): the first guests' room, the one bought next, and the
    /// ones held back until then.
    std::string firstRoom = "01", nextRoom = "02";
    std::vector<std::string> laterRooms;

    float utilityHintHeight = 2.6f;  ///< Tip of the utility storeys' hints above their stations. > 0
};

/// Reads "tutorial" into `level.tutorial`; its rooms must be slots of `level.roomLayout`, and
/// without a room layout the tutorial is left out (`present` stays false).
void ReadTutorialSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
