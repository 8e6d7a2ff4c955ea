/*
 * Builds a storey's fixed geometry and the hotel's exterior from the level file. BuildStoreyShell
 * gathers one storey's pieces under a root raised to its elevation and hands back the root, the
 * path points and the number text. BuildOutside serves the whole hotel and adds the ground and the
 * facade as roots of their own. What a box does is chosen by its BoxPart flags, its look by a
 * palette role.
 */
#include "level/hotel/StoreyShellBuilder.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/floors/FacadeHeightController.h"
#include "game/floors/Floor.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StructurePalette.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Role = StructurePalette::Role;
namespace Part = BoxPart;

constexpr float kWallNumberSize = 0.8f;  // world units per line, readable from the follow camera

}  // namespace

StoreyShell BuildStoreyShell(Engine::World& world, const StructurePalette& palette, const LevelFile& level,
                             int n) {
    // `n` is not range-checked here: it must be a valid index of level.storeys.
    const LevelStorey& s = level.storeys[static_cast<std::size_t>(n)];
    StoreyShell shell;
    // Slab and wall boxes are given relative to their storey, so the root alone carries the
    // height.
    shell.root = AddGroup(world, nullptr, "Storey " + std::to_string(n), {0, level.Elevation(n), 0});
    GameObject* root = shell.root;

    AddLevelBoxes(world, AddGroup(world, root, "Slab"), s.slab, "Slab",
                  Part::Render | Part::Solid | Part::Walkable, palette[Role::Slab]);
    GameObject* walls = AddGroup(world, root, "Walls");
    const unsigned wall = Part::Render | Part::Solid | Part::Blocking;
    AddLevelBoxes(world, AddGroup(world, walls, "Outer"), s.outerWalls, "Outer Wall", wall,
                  palette[Role::OuterWall]);
    AddLevelBoxes(world, AddGroup(world, walls, "Inner"), s.innerWalls, "Inner Wall", wall,
                  palette[Role::InnerWall]);
    // Without the Render flag and a material, these walls stop the porter but are not drawn.
    AddLevelBoxes(world, AddGroup(world, walls, "Invisible"), s.invisibleWalls, "Invisible Wall",
                  Part::Solid | Part::Blocking);

    GameObject* path = AddGroup(world, root, "Path Points");
    // The result keeps the level file's order, so path point i here is entry i there.
    for (std::size_t i = 0; i < s.pathPoints.size(); ++i)
        shell.pathPoints.push_back(
            AddMarker(world, path, "Path Point " + std::to_string(i), s.pathPoints[i])->transform());
    shell.wallNumber =
        AddMarker(world, root, "Floor Number", s.wallNumber)->AddComponent<Engine::WorldText>();
    shell.wallNumber->text = GamePlay::FloorSystem::Floor::kWallNumberPrefix + std::to_string(n);
    shell.wallNumber->size = kWallNumberSize;
    shell.wallNumber->bold = true;
    return shell;
}

void BuildOutside(Engine::World& world, const StructurePalette& palette, const LevelFile& level) {
    AddLevelBoxes(world, AddGroup(world, nullptr, "Surroundings"), level.surroundings, "Ground", Part::Render,
                  palette[Role::Ground]);
    GameObject* facade = AddGroup(world, nullptr, "Facade", level.facade.position);
    GameObject* mesh =
        AddLevelBox(world, facade, level.facade.mesh, "Facade Mesh", Part::Render, palette[Role::Facade]);
    // Hidden while the porter is on storey 2 or below.
    for (auto* r : mesh->GetComponentsInChildren<Engine::MeshRenderer>(true)) r->setEnabled(false);
    facade->AddComponent<GamePlay::FloorSystem::FacadeHeightController>();
}

}  // namespace Halcyra::Level
