#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveShape.h"

namespace Halcyra::Level {

class LevelObject;
class LevelValue;

// The shapes every level-file section places, and their readers.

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

/// One drawn piece of a buyable thing: a primitive of the engine, in the thing's frame.
struct LevelPiece {
    LevelBox box;  ///< Centre and edge lengths; the colour is the piece's own.
    Engine::PrimitiveShape shape = Engine::PrimitiveShape::Box;
};

/// `{name?, center, size, color?}`.
LevelBox ReadBox(const LevelValue& value);
std::vector<LevelBox> ReadBoxes(const LevelValue& value);
/// `{position, yaw?}`.
LevelPoint ReadPoint(const LevelValue& value);
/// An array of at least `minimum` points.
std::vector<LevelPoint> ReadPoints(const LevelValue& value, std::size_t minimum);
/// "box", "cylinder", "capsule" or "sphere".
Engine::PrimitiveShape ReadShape(const LevelValue& value);
/// `{name?, shape?, center, size, color}`: unlike a box, a piece has a colour of its own.
LevelPiece ReadPiece(const LevelValue& value);
/// The same fields of an object that has more of its own (read them before its Finish).
LevelPiece ReadPieceFields(LevelObject& object);

}  // namespace Halcyra::Level
