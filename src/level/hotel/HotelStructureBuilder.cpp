/*
 * Turns the level data into the static scene in one pass and records handles to what it makes in a
 * HotelFrame. A Builder serves a single Build call: storeys rise from 0, each one linking to the
 * stair way the storey below left in the frame, and then come the outside, the navigation surface
 * and the camera rig. The rig needs the player spawn that storey 0's lobby sets, so it must follow
 * the storeys. Build moves the frame out at the end, which leaves the Builder spent.
 */
#include "level/hotel/HotelStructureBuilder.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "game/floors/RoomFloor.h"
#include "game/floors/UtilityFloor.h"
#include "game/stairs/Stair.h"
#include "level/hotel/CameraRigBuilder.h"
#include "level/hotel/CandidateBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StairBuilder.h"
#include "level/hotel/StoreyShellBuilder.h"
#include "level/hotel/StructurePalette.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using GamePlay::FloorSystem::Floor;
using GamePlay::FloorSystem::FloorType;

// Rooms and utility storeys have their own floor kinds; a storey still to build is a
// plain floor until the floor building chooses.
Floor* AddFloor(GameObject& owner, FloorType type) {
    using namespace GamePlay::FloorSystem;
    if (type == FloorType::ROOMS) return owner.AddComponent<RoomFloor>();
    if (type == FloorType::NONE) return owner.AddComponent<Floor>();
    // Every kind other than the two tested above ends here, so a new kind becomes a UtilityFloor
    // unless it gets its own test.
    return owner.AddComponent<UtilityFloor>();
}

class Builder {
public:
    Builder(Engine::World& world, const LevelFile& level)
        : world_(world), level_(level), palette_(level.palette), candidates_(world, palette_) {}

    HotelFrame Build() {
        auto* floors =
            AddGroup(world_, nullptr, "FloorManager")->AddComponent<GamePlay::FloorSystem::FloorManager>();
        frame_.floorManager = floors;
        // Ascending order is required: it makes a storey's number its index in the frame, and
        // BuildStorey reads entry n - 1. A level without storeys skips the loop, leaving the
        // lobby's handles empty.
        for (std::size_t n = 0; n < level_.storeys.size(); ++n) BuildStorey(static_cast<int>(n));
        BuildOutside(world_, palette_, level_);
        floors->navigationMeshBuilder =
            AddGroup(world_, nullptr, "NavMeshSurface")->AddComponent<Engine::NavMeshSurface>();
        const CameraRig rig = BuildCameraRig(world_, level_.camera, frame_.lobby.playerSpawn.get());
        frame_.mainCamera = rig.camera;
        frame_.cameraBrain = rig.brain;
        frame_.palette = palette_;
        return std::move(frame_);
    }

private:
    void BuildStorey(int n) {
        const LevelStorey& s = level_.storeys[static_cast<std::size_t>(n)];
        const StoreyShell shell = BuildStoreyShell(world_, palette_, level_, n);
        GameObject* root = shell.root;
        const StairParts stair = BuildStair(world_, palette_, *root, s, level_.storeyHeight);

        // This reference holds for the rest of the call because nothing below adds a storey; the
        // next call may move the vector's elements.
        HotelFrame::Storey& storey = frame_.storeys.emplace_back();
        storey.number = n;
        storey.layer = GamePlay::FloorSystem::StoreyLayers::LayerOf(n);
        storey.root = root;
        storey.stair = stair.stair;
        storey.stairWay = stair.way;

        // A storey with a kind of its own carries its floor on the root; a storey still to
        // build shares the shell above among one closed candidate per kind it may become.
        const auto wire = [&](GameObject& owner, FloorType type) {
            // Runs once for the root, or once per candidate. The candidates of a storey thus share
            // one stair, blocker, wall number and set of path points, while each has a Floor and
            // trigger of its own.
            Floor* floor = AddFloor(owner, type);
            floor->floorId = n;
            floor->floorType = type;
            floor->stair = stair.stair->gameObject();
            floor->stairBlocker = stair.blocker;
            floor->floorWallNumber = shell.wallNumber;
            // Storey 5 takes the stair way of storey 4, for example; storey 0 has nothing below it
            // and keeps the field's default.
            if (n > 0) floor->stairFromBelow = frame_.storeys[static_cast<std::size_t>(n - 1)].stairWay;
            for (Engine::Transform* point : shell.pathPoints) floor->doPathPoints.emplace_back(point);
            // The trigger is made under the owner, so a closed candidate's trigger is closed with
            // it and reports to that candidate's Floor.
            GameObject* trigger =
                AddLevelBox(world_, &owner, s.floorTrigger, "Floor Trigger", BoxPart::Trigger);
            trigger->AddComponent<GamePlay::FloorSystem::CurrentFloorTrigger>()->floor = floor;
            return floor;
        };
        // Storeys 0 and 1 take this branch even if they list candidates, and so does a higher
        // storey that lists none. A storey 2 listing two kinds gets two candidates instead, and
        // its own `floor` stays empty.
        if (n <= 1 || s.candidates.empty()) {
            storey.floor = wire(*root, s.type);
        } else {
            for (FloorType type : s.candidates) {
                // Use this reference within this pass only, since the next emplace_back may move
                // the candidates.
                HotelFrame::Candidate& candidate = storey.candidates.emplace_back();
                GameObject* owner = AddGroup(world_, root, CandidateName(type));
                Floor* floor = wire(*owner, type);
                candidate.type = type;
                candidate.owner = owner;
                candidate.floor = floor;
                // A kind the floor building has no entry for still gets its owner, Floor and
                // trigger, but no structure from the candidate builder.
                if (const LevelCandidate* c = level_.floorBuilding.CandidateOf(type))
                    candidates_.Build(*owner, *floor, *c, candidate);
                owner->SetActive(false);
            }
        }
        // The lobby must be in place before the recursive layer call below, or its markers would
        // miss the storey's layer.
        if (n == 0) BuildLobby(*root);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, storey.layer);
        // Storeys 0 and 1 are open from the start; the others wait for the floor building.
        root->SetActive(n <= 1);
    }

    // Markers are added in the order of the level's lists, so index i in the frame, the number in
    // the marker's name and entry i in the level all agree.
    void BuildLobby(GameObject& root) {
        const LevelLobby& l = level_.lobby;
        HotelFrame::Lobby& lobby = frame_.lobby;
        lobby.root = AddGroup(world_, &root, "Lobby");
        lobby.receptionCounter =
            AddMarker(world_, lobby.root.get(), "Reception Counter", l.receptionCounter)->transform();
        lobby.guestSpawn = AddMarker(world_, lobby.root.get(), "Guest Spawn", l.guestSpawn)->transform();
        for (std::size_t i = 0; i < l.walkPoints.size(); ++i)
            lobby.walkPoints.emplace_back(
                AddMarker(world_, lobby.root.get(), "Walk Point " + std::to_string(i), l.walkPoints[i])
                    ->transform());
        for (std::size_t i = 0; i < l.seats.size(); ++i)
            lobby.seats.emplace_back(
                AddMarker(world_, lobby.root.get(), "Seat " + std::to_string(i), l.seats[i])->transform());
        for (std::size_t i = 0; i < l.standingSpots.size(); ++i)
            lobby.standingSpots.emplace_back(
                AddMarker(world_, lobby.root.get(), "Standing Spot " + std::to_string(i), l.standingSpots[i])
                    ->transform());
        // Placed on the storey root beside the "Lobby" group, not inside it.
        lobby.playerSpawn = AddMarker(world_, &root, "PlayerSpawn", l.playerSpawn)->transform();
    }

    Engine::World& world_;
    const LevelFile& level_;
    StructurePalette palette_;
    // Must stay declared after `palette_`: members are initialised in declaration order, and this
    // one is constructed from the palette.
    CandidateBuilder candidates_;
    HotelFrame frame_;
};

}  // namespace

HotelFrame BuildHotelStructure(Engine::World& world, const LevelFile& level) {
    return Builder(world, level).Build();
}

}  // namespace Halcyra::Level
