#pragma once

#include <string>

#include "engine/render/Material.h"
#include "game/core/FloorType.h"
#include "level/hotel/HotelFrame.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Halcyra::Level {

class StructurePalette;
struct LevelCandidate;
struct LevelDoor;

/// Name of a storey's candidate floor of `type` under its root: "Floor ROOMS" …
std::string CandidateName(GamePlay::FloorSystem::FloorType type);

/// Under a rooms candidate: the group the room builder fills from the room description, so
/// that its rooms open and grow with the storey.
inline constexpr const char* kRoomsGroup = "Rooms";

/// What a floor kind adds to a storey still to build, under the candidate's closed owner:
/// "Furniture" (growing from the floor when it opens), "Figures" (popping in), for a utility
/// kind the "Station Sites" of the stations to come, for rooms the empty "Rooms" group, and
/// "Door i" (sliding or swinging, with its volume).
class CandidateBuilder {
public:
    CandidateBuilder(Engine::World& world, const StructurePalette& palette)
        : world_(world), palette_(palette) {}

    /// Fills `owner` with `candidate`'s pieces and `floor` with what animates when it opens;
    /// `frame` gets the places later builders fill.
    void Build(Engine::GameObject& owner, GamePlay::FloorSystem::Floor& floor,
               const LevelCandidate& candidate, HotelFrame::Candidate& frame);

private:
    Engine::GameObject* BuildDoor(Engine::GameObject& owner, const LevelDoor& door, const std::string& name);
    const Engine::MaterialHandle& FigureColour(std::size_t i);

    Engine::World& world_;
    const StructurePalette& palette_;
    Engine::MaterialHandle figureMaterials_[4];
};

}  // namespace Halcyra::Level
