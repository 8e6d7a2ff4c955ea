#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/AnimationType.h"
#include "game/core/RoomType.h"
#include "level/hotel/LevelGeometry.h"

namespace Halcyra::Level {

class LevelErrors;
class LevelValue;
struct LevelFile;

/// A side of a room in its own frame: the door wall is the front (local −z).
enum class LevelRoomSide { Front, Back, Left, Right };

/// One wall of the furnished room, in the room's frame.
struct LevelRoomWall {
    LevelBox box;                              ///< Full height; the colour is the wall's own.
    LevelRoomSide side = LevelRoomSide::Back;  ///< Which side it closes.
};

/// One piece of furniture or dressing of the room, in the room's frame.
struct LevelRoomPiece {
    LevelPiece piece;
    bool solid = false;  ///< The porter bumps into it; guests still walk to the rest places on it.
};

/// A place where a guest rests, in the room's frame.
struct LevelRestPlace {
    std::string name;  ///< Object name. [non-empty]
    LevelPoint point;  ///< Position and facing of the resting guest.
    /// The pose played on arrival: Idle, Lay, Sit, Sleeping or Working.
    GamePlay::Agents::AnimationType pose = GamePlay::Agents::AnimationType::Sit;
};

/// The room's door in its front wall: a leaf that swings 90 degrees into the room about
/// its hinge, in a frame of two posts and a lintel.
struct LevelRoomDoor {
    Engine::Vector3 hinge;    ///< Bottom of the hinge, in the room's frame (units).
    float width = 1.2f;       ///< Leaf width; the leaf runs from the hinge towards −x. > 0
    float height = 2.2f;      ///< > 0
    float thickness = 0.08f;  ///< > 0
    Engine::Color color{0.80f, 0.58f, 0.40f, 1};
    Engine::Color frameColor{0.98f, 0.96f, 0.92f, 1};
};

/// One furnished room, repeated at every slot of a room storey. Its frame: origin on the
/// floor at the room's middle, +z towards its back wall, the door wall (front) at −z; what
/// lies in front of it (zone, drop zone, money pile) stands in the corridor.
struct LevelRoomTemplate {
    float width = 5.0f;          ///< Extent along local x (units). > 0
    float depth = 5.5f;          ///< Extent along local z (units). > 0
    float lowWallHeight = 0.8f;  ///< Height of the walls cut for the camera (units). > 0
    std::vector<LevelRoomWall> walls;
    LevelRoomDoor door;
    std::vector<LevelRoomPiece> pieces;      ///< Furniture. [>= 1]
    std::vector<LevelRestPlace> restPlaces;  ///< Inside the room. [>= 1]
    LevelPoint luggagePlace;                 ///< Where delivered luggage lands; inside the room.
    Engine::Vector3 plate;                   ///< Where the number plate floats (units).
    // The unlock zone's patch in front of the room and where the porter is put on opening.
    Engine::Vector3 zonePosition;
    float zoneWidth = 2.2f;  ///< > 0
    float zoneDepth = 1.6f;  ///< > 0
    LevelPoint zoneExit;
    LevelBox dropZone;                                ///< The luggage hand-over volume, in front of the door.
    Engine::Vector3 moneyPile;                        ///< First bundle's place on the floor.
    float moneyPileYaw = 0.0f;                        ///< Facing of the pile (degrees). [-360, 360]
    int moneyColumns = 3;                             ///< Bundles side by side. [1, 20]
    int moneyRows = 4;                                ///< Bundles on top of each other. [1, 20]
    Engine::Vector3 moneyZoneSize{1.8f, 2.0f, 1.8f};  ///< The pile's collection volume. [> 0 each]
};

/// Where a room stands on a room storey.
struct LevelRoomSlot {
    std::string roomNo;  ///< Two digits, "01" … "05": the room's price entry. [unique]
    LevelPoint point;    ///< The room's origin and facing in the storey's frame.
    /// The kind of room the slot holds from storey `fromStorey` up; below it a standard room.
    GamePlay::RoomSystem::RoomType roomType = GamePlay::RoomSystem::RoomType::Room;
    int fromStorey = 1;  ///< [1, 25]

    /// The kind of the slot's room on storey `storey`.
    GamePlay::RoomSystem::RoomType TypeOn(int storey) const {
        return storey >= fromStorey ? roomType : GamePlay::RoomSystem::RoomType::Room;
    }
};

/// What makes a suite of one kind: it opens by a rewarded video (its zone's dwell time), and
/// dressing on top of the room's furniture says what it is.
struct LevelSuite {
    float requiredTime = 2.0f;           ///< Seconds of standing before the video. (0, 600]
    std::vector<LevelRoomPiece> pieces;  ///< Added to the room's furniture, in the room's frame.
    Engine::Color plateColor{0.85f, 0.65f, 0.15f, 1};  ///< The number plate while it is free.
};

/// The rooms of every ROOMS storey above the lobby: one plan of slots and one furnished
/// room. Optional in the file; without it no storey has rooms.
struct LevelRoomLayout {
    std::vector<LevelRoomSlot> slots;  ///< [1, 5 entries]
    LevelRoomTemplate room;
    LevelSuite kingSuite, honeyMoonSuite;  ///< Optional in the file.
    /// The suite description of `type`; null for a standard room.
    const LevelSuite* SuiteOf(GamePlay::RoomSystem::RoomType type) const {
        using GamePlay::RoomSystem::RoomType;
        return type == RoomType::KingSuite        ? &kingSuite
               : type == RoomType::HoneyMoonSuite ? &honeyMoonSuite
                                                  : nullptr;
    }
    bool present() const { return !slots.empty(); }
};

/// Reads "roomLayout" into `level.roomLayout`: slot numbers unique, rooms inside the footprint
/// and apart from each other.
void ReadRoomsSection(const LevelValue& section, LevelFile& level);
/// Fails when a wall of a room storey or a piece of the rooms candidate stands in a room.
void CheckRoomsFit(const LevelFile& level, LevelErrors& errors);

}  // namespace Halcyra::Level
