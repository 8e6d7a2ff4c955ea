#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;  ///< Unit length; faceted shapes repeat vertices per face.
};

/// Triangle list of a built-in shape, in the shape's local space.
///
/// Winding: every triangle is counter-clockwise on screen when its front is seen, which
/// under the engine's left-handed view means Cross(b - a, c - a) points away from the
/// normal. MakePrimitiveMesh enforces it per triangle, so generators need not care.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  ///< Three per triangle.

    /// Half size of the local bounding box (units).
    static constexpr Vector3 HalfExtents(PrimitiveShape shape) {
        return shape == PrimitiveShape::Capsule ? Vector3{0.5f, 1.0f, 0.5f}
               : shape == PrimitiveShape::Plane ? Vector3{0.5f, 0.0f, 0.5f}
                                                : Vector3{0.5f, 0.5f, 0.5f};
    }
};

PrimitiveMesh MakePrimitiveMesh(PrimitiveShape shape);

}  // namespace Engine
