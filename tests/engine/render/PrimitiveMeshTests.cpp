/*
 * Builds the mesh of each listed shape and checks its geometry triangle by triangle against the
 * half extents stated for that shape. One table row drives one run of the single parameterised
 * test, which first looks at the vertices alone and then walks the index list in threes. During
 * that walk it gathers the furthest coordinates reached, and these must equal the half extents at
 * the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/PrimitiveMesh.h"

namespace Engine {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    Vector3 interior;  ///< A point strictly inside the (convex) shape.
    bool closed;
};

const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, "Box", {0, 0, 0}, true},
    {PrimitiveShape::Cylinder, "Cylinder", {0, 0, 0}, true},
    {PrimitiveShape::Capsule, "Capsule", {0, 0, 0}, true},
    {PrimitiveShape::Sphere, "Sphere", {0, 0, 0}, true},
    {PrimitiveShape::Plane, "Plane", {0, -1, 0}, false},
    {PrimitiveShape::Ramp, "Ramp", {0, -0.25f, 0.25f}, true},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// The GPU culls by winding, the shader lights by normal: a face that is wound or
// oriented the wrong way disappears or goes dark, so both are checked per triangle.
TEST_P(PrimitiveMeshTest, EveryTriangleIsFrontFacingOutwardAndInsideTheStatedBounds) {
    const ShapeCase& c = GetParam();
    const PrimitiveMesh mesh = MakePrimitiveMesh(c.shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    const Vector3 half = PrimitiveMesh::HalfExtents(c.shape);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f);
        EXPECT_LE(std::fabs(v.position.x), half.x + 1e-5f);
        EXPECT_LE(std::fabs(v.position.y), half.y + 1e-5f);
        EXPECT_LE(std::fabs(v.position.z), half.z + 1e-5f);
    }
    // Gathered from indexed vertices only, so a vertex that no triangle uses cannot make the shape
    // look full size.
    Vector3 reach{};
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
        // Front faces wind so that this cross product points against the normal. With a = (0,0,0),
        // b = (1,0,0), d = (0,0,1) it is (0,-1,0), which is right for a face whose normal is +y.
        const Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(cross.Magnitude(), 1e-7f) << c.name << " degenerate triangle " << t / 3;
        // Left unnormalised, since the two dot products below are tested for their sign alone.
        const Vector3 normal = a.normal + b.normal + d.normal;
        EXPECT_LT(Vector3::Dot(cross, normal), 0.0f) << c.name << " triangle " << t / 3 << " wound backwards";
        const Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
        EXPECT_GT(Vector3::Dot(normal, centroid - c.interior), 0.0f)
            << c.name << " triangle " << t / 3 << " faces in";
        for (const MeshVertex* v : {&a, &b, &d})
            reach = {std::max(reach.x, std::fabs(v->position.x)), std::max(reach.y, std::fabs(v->position.y)),
                     std::max(reach.z, std::fabs(v->position.z))};
    }
    // The shape fills its stated bounds (no half-size primitive slipped through).
    EXPECT_NEAR(reach.x, half.x, 1e-4f);
    EXPECT_NEAR(reach.y, half.y, 1e-4f);
    EXPECT_NEAR(reach.z, half.z, 1e-4f);
}

// The row's name becomes the test's suffix, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace Engine
