#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class World;
}  // namespace Engine

namespace Halcyra::Level {

struct LevelBox;
struct LevelPiece;
struct LevelPoint;

/// The small scene pieces the level builders put together: named groups and markers, unit
/// primitives scaled to a size, boxes that are drawn, solid or walkable, and the pieces the
/// level file describes.

/// A child of `parent` (a root of the scene being built when null) at a local position,
/// turned by `yaw` degrees about +y.
Engine::GameObject* AddGroup(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                             Engine::Vector3 at = {}, float yaw = 0);

/// An empty object at the level file's point: a place other pieces refer to.
Engine::GameObject* AddMarker(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                              const LevelPoint& point);

/// A unit primitive scaled to `size`, centred at `at` in `parent`'s frame.
Engine::MeshRenderer* AddShape(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                               Engine::PrimitiveShape shape, Engine::Vector3 at, Engine::Vector3 size,
                               const Engine::MaterialHandle& material);

/// What a box takes part in (AddBox): any combination.
namespace BoxPart {
constexpr unsigned Render = 1u << 0;
constexpr unsigned Solid = 1u << 1;     ///< A static collider for the mover.
constexpr unsigned Trigger = 1u << 2;   ///< A trigger volume.
constexpr unsigned Walkable = 1u << 3;  ///< Its top adds navigation floor.
constexpr unsigned Blocking = 1u << 4;  ///< It cuts the navigation floor under it.
}  // namespace BoxPart

/// A box centred at `center`. Its own transform stays at scale 1 (the drawn unit box is its
/// child "Model", scaled to `size`; collider and navigation box carry the size), so that
/// fades and openings may scale the piece from 0 to 1.
Engine::GameObject* AddBox(Engine::World& world, Engine::GameObject* parent, const std::string& name,
                           Engine::Vector3 center, Engine::Vector3 size, unsigned parts,
                           const Engine::MaterialHandle& material = {},
                           const std::optional<Engine::Color>& color = std::nullopt,
                           Engine::Quaternion rotation = {});
/// The level file's box, named `fallbackName` when it has no name, in its own colour if it has one.
Engine::GameObject* AddLevelBox(Engine::World& world, Engine::GameObject* parent, const LevelBox& box,
                                const std::string& fallbackName, unsigned parts,
                                const Engine::MaterialHandle& material = {});
/// Each box of the list; an unnamed one is "<prefix> <index>".
void AddLevelBoxes(Engine::World& world, Engine::GameObject* parent, const std::vector<LevelBox>& boxes,
                   const std::string& prefix, unsigned parts, const Engine::MaterialHandle& material = {});

/// The level file's piece `index`: named "Piece <index>" when it has no name, in a material of
/// its own colour (white when it has none) named after it.
Engine::MeshRenderer* AddLevelPiece(Engine::World& world, Engine::GameObject* parent, const LevelPiece& piece,
                                    std::size_t index);

}  // namespace Halcyra::Level
