#pragma once

namespace Engine {

/// The built-in low-poly meshes. Every shape spans [-0.5, 0.5] on x and z around its
/// object's origin; on y, Box, Cylinder, Sphere and Ramp span [-0.5, 0.5], the Capsule
/// [-1, 1] (a standing character of radius 0.5), and the Plane lies at y = 0 facing +y.
/// The Ramp rises from its front-bottom edge (z = -0.5, y = -0.5) to its back-top edge
/// (z = +0.5, y = +0.5): a wedge for stairs and slopes.
enum class PrimitiveShape { Box = 0, Cylinder, Capsule, Sphere, Plane, Ramp };

inline constexpr int kPrimitiveShapeCount = 6;

}  // namespace Engine
