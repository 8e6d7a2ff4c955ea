#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/FloorType.h"
#include "level/hotel/StructurePalette.h"

namespace Engine {
class Camera;
class CameraBrain;
class GameObject;
class Transform;
}  // namespace Engine
namespace Halcyra::GamePlay::FloorSystem {
class Floor;
class FloorManager;
}  // namespace Halcyra::GamePlay::FloorSystem
namespace Halcyra::GamePlay::StairSystem {
class Stair;
}

namespace Halcyra::Level {

/// What the hotel structure built, handed to every later builder so that none looks for
/// another's object by its name: per storey its root, stair, floors and candidates, the
/// lobby's markers, the shared pieces (floor manager, main camera) and the building's
/// materials, so that what later builders add to the building looks the same.
struct HotelFrame {
    /// A kind a storey still to build may become: its closed owner with its Floor, and the
    /// places later builders fill.
    struct Candidate {
        GamePlay::FloorSystem::FloorType type = GamePlay::FloorSystem::FloorType::NONE;
        Engine::Handle<Engine::GameObject> owner;  ///< "Floor TYPE", inactive until chosen.
        Engine::Handle<GamePlay::FloorSystem::Floor> floor;
        /// The empty group the room builder fills (rooms candidates only).
        Engine::Handle<Engine::GameObject> rooms;
        /// Where the stations will stand (utility candidates only).
        std::vector<Engine::Handle<Engine::Transform>> sourceStations, processStations;
        std::vector<Engine::Handle<Engine::GameObject>> doors;
    };

    struct Storey {
        int number = 0;
        int layer = 0;  ///< Every object of the storey is on it.
        Engine::Handle<Engine::GameObject> root;
        Engine::Handle<GamePlay::StairSystem::Stair> stair;
        /// The walkway, volumes and layer switches of the stair up, live once the storey above is.
        Engine::Handle<Engine::GameObject> stairWay;
        /// The floor on the root of a storey with a kind of its own (storeys 0 and 1); empty
        /// on a storey still to build, whose candidates carry one each.
        Engine::Handle<GamePlay::FloorSystem::Floor> floor;
        std::vector<Candidate> candidates;

        /// The candidate of `type`, or null.
        const Candidate* CandidateOf(GamePlay::FloorSystem::FloorType type) const;
        /// Every Floor that may stand for the storey: the root's, else one per candidate.
        std::vector<GamePlay::FloorSystem::Floor*> Floors() const;
    };

    /// The lobby's markers on storey 0.
    struct Lobby {
        Engine::Handle<Engine::GameObject> root;  ///< "Lobby"
        Engine::Handle<Engine::Transform> receptionCounter, guestSpawn, playerSpawn;
        std::vector<Engine::Handle<Engine::Transform>> walkPoints, seats, standingSpots;
    };

    std::vector<Storey> storeys;  ///< Indexed by storey number.
    Lobby lobby;
    Engine::Handle<GamePlay::FloorSystem::FloorManager> floorManager;
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::CameraBrain> cameraBrain;
    StructurePalette palette;

    /// Storey `n`, or null when the hotel has no such storey.
    const Storey* StoreyAt(int n) const;
};

}  // namespace Halcyra::Level
