#pragma once

#include <vector>

namespace Engine {
class GameObject;
class Transform;
class WorldText;
class World;
}  // namespace Engine

namespace Halcyra::Level {

class StructurePalette;
struct LevelFile;

/// What BuildStoreyShell made.
struct StoreyShell {
    Engine::GameObject* root = nullptr;
    std::vector<Engine::Transform*> pathPoints;
    Engine::WorldText* wallNumber = nullptr;
};

/// Storey `n`'s shell: the root "Storey N" at its elevation with its slab, the outer, inner and
/// invisible walls ("Walls/Outer", "Walls/Inner", "Walls/Invisible": solid, not drawn), the
/// "Path Points" of the floor-opening walk and the painted "Floor Number".
StoreyShell BuildStoreyShell(Engine::World& world, const StructurePalette& palette, const LevelFile& level,
                             int n);

/// The building from outside, on the shared layer 0 so that every storey's camera sees it:
/// the "Surroundings" (ground and street, only drawn) and the "Facade" around the storeys
/// below the porter's (its renderer off, raised by its FacadeHeightController).
void BuildOutside(Engine::World& world, const StructurePalette& palette, const LevelFile& level);

}  // namespace Halcyra::Level
