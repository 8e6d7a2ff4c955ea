#pragma once

#include "engine/math/Color.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay {
class MoneyManager;
}
namespace Halcyra::GamePlay::RoomSystem {
class RoomManager;
}

namespace Halcyra::Level {

/// Colours of the room plates and piles, shared with the tests that look at them.
struct RoomLook {
    static constexpr Engine::Color available{0.56f, 0.60f, 0.68f, 1.0f};  ///< Plate of an empty room.
    static constexpr Engine::Color reservedPlayer{0.24f, 0.78f, 0.40f, 1.0f};
    static constexpr Engine::Color reservedHelper{0.85f, 0.35f, 0.85f, 1.0f};
    static constexpr Engine::Color full{0.93f, 0.30f, 0.30f, 1.0f};
    static constexpr Engine::Color settling{0.98f, 0.78f, 0.18f, 1.0f};
    static constexpr Engine::Color dayTrack{0.12f, 0.16f, 0.30f, 0.55f};
    static constexpr Engine::Color dayFill{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color doormat{0.36f, 0.62f, 0.95f, 0.55f};  ///< The drop zone's mat.
    static constexpr Engine::Color pileMat{0.20f, 0.76f, 0.36f, 0.30f};  ///< Under the money pile.
};

/// What the rooms share: the room pools and the money.
struct RoomServices {
    GamePlay::RoomSystem::RoomManager* rooms = nullptr;
    GamePlay::MoneyManager* money = nullptr;
};

/// Once per hotel scene, before any room: the "RoomManager" with the room pools and the
/// "MoneyManager" with the money bundle template (a green banknote brick with a band).
RoomServices BuildRoomServices(Engine::World& world, const LevelFile& level);

/// The rooms of one room storey from `layout`, under `owner` (the storey's root or its rooms
/// candidate "Floor ROOMS", both in the storey's frame; layer N + 6): "Rooms/Slot <no>" per
/// slot (`group`, the candidate's empty "Rooms", is filled when given, else one is made;
/// a filled one is returned as it is), holding the room's unlock zone "Room <N><no> Zone"
/// (built by the unlock-zone builder; its patch in the corridor) and under it "Shell" (walls,
/// door frame and furniture, greyed by its ColorSwitcher while locked; walls on the door side
/// and walls facing the camera are cut to `lowWallHeight`) and the inactive "Room <N><no>"
/// with the `Room`: its "Door" (swings into the room), "Plate" (a world canvas: number on a
/// coloured pill, the day bar under it), "Luggage Place", one marker per rest place, "Drop
/// Zone" (the hand-over volume and its mat) and "Money Pile" (its MoneyDropZone and product
/// stack of the services' money). Room 01 costs nothing on storey 1, so its zone opens at
/// the start. Safe to call while the game runs (the floor building): everything is
/// assembled inactive and switched on at the end.
/// Returns the "Rooms" object, or null when the layout has no slots.
Engine::GameObject* BuildRooms(Engine::World& world, Engine::GameObject& owner, Engine::GameObject* group,
                               int storeyNumber, const LevelRoomLayout& layout, const RoomServices& services);

/// Builds the rooms of every room storey of `hotel` above the lobby and of every storey's
/// rooms candidate, closed with it until the floor building chooses it (its zones register
/// and load when it opens, so a storey rebuilt at the start finds its rooms bought).
void BuildRooms(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                const RoomServices& services);

}  // namespace Halcyra::Level
