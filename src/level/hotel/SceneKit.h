#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class World;
}  // namespace Engine

namespace Halcyra::Level {

struct LevelPiece;

/// The small scene pieces the level builders put together: named groups, unit primitives
/// scaled to a size, and the pieces the level file describes.

/// A child of `parent` (a root of the scene being built when null) at a local position,
/// turned by `yaw` degrees about +y.
Engine::GameObject* AddGroup(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                             Engine::Vector3 at = {}, float yaw = 0);

/// A unit primitive scaled to `size`, centred at `at` in `parent`'s frame.
Engine::MeshRenderer* AddShape(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                               Engine::PrimitiveShape shape, Engine::Vector3 at, Engine::Vector3 size,
                               const Engine::MaterialHandle& material);

/// The level file's piece `index`: named "Piece <index>" when it has no name, in a material of
/// its own colour (white when it has none) named after it.
Engine::MeshRenderer* AddLevelPiece(Engine::World& world, Engine::GameObject* parent, const LevelPiece& piece,
                                    std::size_t index);

/// The root of that name in the scene being built, or null. The scene is still being built,
/// so it is searched directly rather than through the world's lookups of live objects.
Engine::GameObject* FindSceneRoot(Engine::World& world, const std::string& name);

}  // namespace Halcyra::Level
