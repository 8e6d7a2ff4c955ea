#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveShape.h"
#include "game/core/AnimationType.h"
#include "game/core/FloorType.h"

namespace Halcyra::Level {

/// The hotel as the level designer lays it out: every value that the storeys, stairs,
/// elevators, floor volumes, the facade and the lobby read from the scene. Positions are in
/// the storey's own frame (origin on the storey's floor at the hotel's centre line, y up,
/// +z towards the back wall) unless a field says "world". Loaded and checked by
/// LevelFileLoader; a loaded file satisfies every range stated here, and the walls of every
/// storey close it within the footprint.

/// An axis-aligned box (a slab piece, a wall, a volume), in the frame of its owner.
struct LevelBox {
    std::string name;                    ///< Object name; empty: the builder names it by role and index.
    Engine::Vector3 center;              ///< Centre of the box (units).
    Engine::Vector3 size;                ///< Edge lengths (units). [> 0 each]
    std::optional<Engine::Color> color;  ///< Overrides the palette colour of its role.
};

/// A point with a facing: markers, path points, spawn points.
struct LevelPoint {
    Engine::Vector3 position;  ///< (units)
    float yaw = 0.0f;          ///< Facing about the up axis (degrees; 0 faces +z, 90 faces +x). [-360, 360]
};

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

/// One elevator stop: the cabin, its doors and volumes, in the storey's frame.
struct LevelElevator {
    Engine::Vector3 position;   ///< The stop object: the middle of the door opening at floor level (units).
    float yaw = 0.0f;           ///< Facing of the stop (degrees; the doors open towards it). [-360, 360]
    Engine::Vector3 leftDoor;   ///< Closed left door leaf, local to the stop (units).
    Engine::Vector3 rightDoor;  ///< Closed right door leaf, local to the stop (units).
    Engine::Vector3 doorSize;   ///< One door leaf (units). [> 0 each]
    LevelBox doorTrigger;       ///< In front of the doors, local to the stop.
    LevelBox cabinTrigger;      ///< Inside the cabin, local to the stop.
    LevelBox resetTrigger;      ///< Passed on the way out, local to the stop.
    Engine::Vector3 cameraTarget;      ///< What the elevator camera frames, local to the stop (units).
    Engine::Vector3 cabinFloor;        ///< Where a ride arrives, local to the stop (units).
    std::vector<LevelBox> shaftWalls;  ///< Shaft walls, local to the stop.
};

/// One storey (floor N of the hotel, N = its index; storey 0 is the lobby).
struct LevelStorey {
    GamePlay::FloorSystem::FloorType type =
        GamePlay::FloorSystem::FloorType::NONE;                ///< Kind when the hotel starts.
    std::vector<GamePlay::FloorSystem::FloorType> candidates;  ///< Kinds the floor building may offer.
    std::vector<LevelBox> slab;        ///< Floor pieces; their tops are walkable. [>= 1 entry]
    std::vector<LevelBox> outerWalls;  ///< The hotel's shell on this storey.
    std::vector<LevelBox> innerWalls;  ///< Partitions and the stairwell.
    /// Walls nobody sees: solid for the porter and cut out of the navigation floor, for the
    /// openings that must look open (the lobby's entrance).
    std::vector<LevelBox> invisibleWalls;
    LevelStair stair;
    LevelBox stairBlocker;  ///< Closes the way up on the top storey, in the stair's frame.
    LevelElevator elevator;
    std::vector<LevelPoint> pathPoints;  ///< The floor-opening walk. [exactly 9]
    LevelBox floorTrigger;               ///< The volume that tells which storey the porter is on.
    LevelPoint wallNumber;               ///< Where the storey number is painted.
};

/// The facade: one mesh around the storeys below the porter's, raised as he climbs.
struct LevelFacade {
    Engine::Vector3 position;  ///< Starting world position of the facade object (units).
    LevelBox mesh;             ///< Its box, local to the facade object.
};

/// Where the lobby's guests and counter live, on storey 0.
struct LevelLobby {
    LevelPoint receptionCounter;         ///< The counter where luggage is left.
    LevelPoint guestSpawn;               ///< Where guest groups appear.
    std::vector<LevelPoint> walkPoints;  ///< Where group leaders walk to the counter. [>= 1]
    std::vector<LevelPoint> seats;       ///< Where waiting guests sit. [>= 1]
    LevelPoint playerSpawn;              ///< Where the porter starts.
};

/// The guests: their group templates and looks, their navigation agents, the reception
/// counter's pick-up, the lobby's seats (at `lobby.seats`) and the entrance door at
/// `lobby.guestSpawn`. Optional in the file: without it no guests arrive.
struct LevelGuests {
    bool present = false;  ///< The file has the section.
    /// One group template per entry: the number of guests in it. [1, 6 each; >= 1 entry]
    std::vector<int> groupSizes{1, 2, 3};
    /// Clothing colours; each group is dressed in one of them. [>= 1 entry]
    std::vector<Engine::Color> clothingColors{{0.95f, 0.55f, 0.25f, 1}, {0.30f, 0.65f, 0.90f, 1},
                                              {0.60f, 0.80f, 0.30f, 1}, {0.85f, 0.45f, 0.75f, 1},
                                              {0.98f, 0.82f, 0.30f, 1}, {0.40f, 0.75f, 0.70f, 1}};
    std::vector<Engine::Color> skinColors{{0.98f, 0.84f, 0.70f, 1},
                                          {0.86f, 0.66f, 0.50f, 1},
                                          {0.62f, 0.44f, 0.32f, 1}};  ///< One per guest. [>= 1 entry]
    float agentRadius = 0.35f;    ///< Navigation agent radius (units). (0, 1]
    float agentHeight = 1.8f;     ///< (units). (0, 3]
    float acceleration = 12.0f;   ///< Agents' acceleration while walking (units/s²). (0, 100]
    int collectCountForOnce = 1;  ///< Pieces the porter takes per pick-up step. [1, 100]
    float doorWidth = 3.0f;       ///< The entrance door frame at the spawn point (units). (0, 10]
    Engine::Color seatColor{0.36f, 0.52f, 0.78f, 1};  ///< The lobby's armchairs.
};

/// What the porter carries and the reception counter's stack of luggage. Optional in the
/// file; every field has the value below when it is absent.
struct LevelCarry {
    // The porter's carry stack.
    int stackLimit = 5;     ///< Items the porter carries at the start. [1, 100]
    int columnWeight = 30;  ///< Weight capacity of each pile on his back. [1, 1000]
    /// The stack's anchor under the porter's model (units): behind his back, at hip height.
    Engine::Vector3 anchor{0, 0.9f, -0.45f};
    // A luggage item (a suitcase).
    Engine::Vector3 suitcaseSize{0.8f, 0.45f, 0.55f};  ///< Its box (units); y is its pile height. [> 0 each]
    int suitcaseWeight = 10;                           ///< Its weight in a pile. [0, 1000]
    std::vector<Engine::Color> suitcaseColors{{0.20f, 0.55f, 0.85f, 1},
                                              {0.95f, 0.70f, 0.20f, 1},
                                              {0.55f, 0.35f, 0.75f, 1},
                                              {0.25f, 0.70f, 0.45f, 1}};
    ///< Colours the suitcases are drawn in, one picked per suitcase. [>= 1 entry]
    // The reception counter, in the frame of the lobby's receptionCounter point.
    LevelBox desk{"Desk", {0, 0.5f, -1.1f}, {2.6f, 1.0f, 1.0f}, Engine::Color{0.55f, 0.36f, 0.24f, 1}};
    Engine::Vector3 stackStart{-0.9f, 1.0f, -1.0f};  ///< First item's place on the desk (units).
    int stackLimitX = 3;                             ///< Suitcases side by side on the desk. [1, 20]
    int stackLimitY = 4;                             ///< Rows of them. [1, 20]
    int counterFill = 8;  ///< Suitcases the counter holds ready (guests' stand-in). [0, X × Y]
    /// Where the porter picks the luggage up: behind the desk (the staff side).
    LevelBox pickupZone{"Pickup Zone", {0, 1.0f, -2.7f}, {2.6f, 2.0f, 1.6f}, std::nullopt};
    float handOffInterval = 0.15f;  ///< Seconds between two suitcases handed to the porter. (0, 10]
};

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

/// The camera rig that follows the porter.
struct LevelCamera {
    Engine::Vector3 followOffset{0, 14, -10};  ///< From the porter to the camera (world units).
    Engine::Vector3 lookAtOffset{0, 1, 0};     ///< From the porter to the aimed point (world units).
    float fieldOfView = 60.0f;                 ///< Vertical field of view (degrees). (0, 180)
};

/// One drawn piece of a buyable thing: a primitive of the engine, in the thing's frame.
struct LevelPiece {
    LevelBox box;  ///< Centre and edge lengths; the colour is the piece's own.
    Engine::PrimitiveShape shape = Engine::PrimitiveShape::Box;
};

/// An unlock zone: the outlined patch on a storey's floor where the porter pays, and the
/// lobby fixture it opens (shown grey until it is bought).
struct LevelUnlockZone {
    std::string name;                    ///< Object name of the zone. [non-empty, unique]
    std::string eventId;                 ///< Prefix of the zone's saved keys. [non-empty, unique]
    int storey = 0;                      ///< The storey it stands on. [0, 25]
    int price = 0;                       ///< (money units) [>= 0]; 0 opens at the start
    Engine::Vector3 position;            ///< Centre of the patch on the floor (storey frame).
    float width = 2.2f;                  ///< Patch extent along x (units). > 0
    float depth = 2.2f;                  ///< Patch extent along z (units). > 0
    float unlockInterval = 0.02f;        ///< Least time between payment steps (s). [>= 0]
    std::vector<LevelPoint> exitPoints;  ///< Where the porter is put on opening (storey frame). [>= 1]
    LevelPoint fixture;                  ///< Where the thing stands (storey frame).
    std::vector<LevelPiece> pieces;      ///< The thing's shapes, in the fixture's frame. [>= 1]
};

/// An ad-gated zone: the outlined patch where the porter stands until a rewarded video is
/// asked for, and the lobby fixture a finished video opens (grey until then).
struct LevelAdZone {
    std::string name;     ///< Object name of the zone. [non-empty, unique among all zones]
    std::string eventId;  ///< Reward type and prefix of its saved keys. [non-empty, unique among all zones]
    int storey = 0;       ///< The storey it stands on. [0, 25]
    float requiredTime =
        2.0f;                ///< Standing still before the video is asked for (s). [0, 600]; 0 opens at start
    bool shouldSave = true;  ///< Whether the opened state is kept across starts.
    Engine::Vector3 position;            ///< Centre of the patch on the floor (storey frame).
    float width = 2.2f;                  ///< Patch extent along x (units). > 0
    float depth = 2.2f;                  ///< Patch extent along z (units). > 0
    std::vector<LevelPoint> exitPoints;  ///< Where the porter is put when the video is asked for. [>= 1]
    LevelPoint fixture;                  ///< Where the thing stands (storey frame).
    std::vector<LevelPiece> pieces;      ///< The thing's shapes, in the fixture's frame. [>= 1]
};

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

/// The ad-gated zone in front of one elevator stop, in the stop's frame: the porter stands in
/// it for `requiredTime`, then a video opens the stop.
struct LevelElevatorZone {
    Engine::Vector3 position{0, 0, -1.2f};  ///< Centre of the patch on the floor (units).
    float width = 2.2f;                     ///< Patch extent along the stop's x (units). > 0
    float depth = 2.2f;                     ///< Patch extent along the stop's z (units). > 0
    float requiredTime = 2.0f;              ///< Dwell before the video is asked for (s). [>= 0]
    bool shouldSave = true;                 ///< Whether the opened state is saved.
    std::vector<LevelPoint> exitPoints;     ///< Where the porter is put when the video starts. [>= 1]
};

/// One storey's elevator stop beyond its structure (which `LevelStorey::elevator` lays out).
struct LevelElevatorStop {
    LevelElevatorZone zone;
};

/// The elevators: the ride's fade, the camera that frames a cabin, and every storey's stop.
struct LevelElevators {
    float fadeTime = 2.0f;                            ///< Each half of the ride's fade (s). [0, 10]
    Engine::Color fadeColor{0.07f, 0.09f, 0.18f, 1};  ///< The fade's colour.
    Engine::Vector3 cameraFollowOffset{0, 6, -7};     ///< From the cabin's camera target (world units).
    Engine::Vector3 cameraLookAtOffset{0, 0, 0};      ///< From the target to the aimed point (world units).
    float cameraFieldOfView = 50.0f;                  ///< (degrees) (0, 180)
    float cameraBlendIn = 0.6f;                       ///< Blend to the elevator camera (s). [0, 10]
    std::vector<LevelElevatorStop> stops;             ///< Index = storey. [exactly kStoreyCount]
};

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
};

/// The rooms of every ROOMS storey above the lobby: one plan of slots and one furnished
/// room. Optional in the file; without it no storey has rooms.
struct LevelRoomLayout {
    std::vector<LevelRoomSlot> slots;  ///< [1, 5 entries]
    LevelRoomTemplate room;
    bool present() const { return !slots.empty(); }
};

/// Colours of the low-poly hotel by role.
struct LevelPalette {
    Engine::Color slab{0.93f, 0.85f, 0.69f, 1};
    Engine::Color outerWall{0.96f, 0.55f, 0.42f, 1};
    Engine::Color innerWall{0.98f, 0.93f, 0.82f, 1};
    Engine::Color step{0.85f, 0.72f, 0.55f, 1};
    Engine::Color carpet{0.80f, 0.16f, 0.24f, 1};
    Engine::Color rail{0.95f, 0.76f, 0.20f, 1};
    Engine::Color landing{0.85f, 0.72f, 0.55f, 1};
    Engine::Color shaft{0.55f, 0.62f, 0.75f, 1};
    Engine::Color door{0.75f, 0.80f, 0.86f, 1};
    Engine::Color facade{0.96f, 0.55f, 0.42f, 1};
    Engine::Color cabinFloor{0.45f, 0.48f, 0.55f, 1};
    Engine::Color ground{0.62f, 0.83f, 0.60f, 1};
};

/// The whole level file.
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

    /// World height of storey `index`'s floor (units).
    float Elevation(int index) const { return static_cast<float>(index) * storeyHeight; }
};

}  // namespace Halcyra::Level
