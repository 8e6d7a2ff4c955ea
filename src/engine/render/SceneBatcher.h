#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;
class World;

/// One drawn shape as the GPU reads it: pose, scale, colours. 56 bytes.
struct MeshInstance {
    float position[3];
    float lit;          ///< 1 lit, 0 unlit (shown at its colour).
    float rotation[4];  ///< Unit quaternion x, y, z, w.
    float scale[3];
    float padding;
    Color32 color;     ///< Before lighting; alpha < 255 draws blended.
    Color32 emission;  ///< Added after lighting.
};
static_assert(sizeof(MeshInstance) == 56);

/// All instances of one shape that share a pass: one instanced draw call.
struct MeshBatch {
    PrimitiveShape shape = PrimitiveShape::Box;
    bool transparent = false;  ///< Blended, after opaque batches, sorted far to near.
    bool mirrored = false;     ///< Odd number of negative scale axes: drawn with flipped winding.
    std::vector<MeshInstance> instances;
};

struct TextVertex {
    float x, y, z;  ///< World position.
    float u, v;
    Color32 color;
};

/// World-space glyphs of one font atlas.
struct TextBatch {
    std::shared_ptr<const Texture> atlas;
    std::vector<TextVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The camera values culling and projection need, taken once per frame.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float tanHalfFov = 0.577f;
    float aspect = 1.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static CameraView From(const Camera& camera);
    /// Recomputes the cached culling values after the public fields were changed by hand.
    void UpdateDerived();
    /// Whether a sphere (world centre, radius) may be visible: frustum test in camera space.
    bool SphereVisible(Vector3 centre, float radius) const;
    /// Column-major view-projection matrix for OpenGL clip space; same mapping as
    /// Camera::WorldToViewportPoint.
    void ViewProjection(float out[16]) const;

private:
    Quaternion inverseRotation_;
    float tanX_ = 0.577f, tanY_ = 0.577f, normX_ = 0.866f, normY_ = 0.866f;
};

/// What a frame draws of the 3D scene.
struct SceneBatches {
    /// One slot per shape × pass × winding, opaque slots first; empty slots draw nothing.
    std::vector<MeshBatch> meshBatches;
    std::vector<TextBatch> textBatches;
    int renderersConsidered = 0;  ///< Enabled renderers of this world.
    int culledByLayer = 0;
    int culledByFrustum = 0;
    int instanceCount = 0;
    int textGlyphs = 0;
};

/// Builds the frame's instance lists from the enabled renderers (no GPU work), so that it
/// can be tested and measured headless. Keeps its buffers between frames: after the
/// first frame of a scene, building allocates nothing.
class SceneBatcher {
public:
    /// Renderers of `world` (every world's when null) that the camera view shows.
    const SceneBatches& Build(const World* world, const CameraView& view);
    const SceneBatches& batches() const { return out_; }

private:
    void BuildMeshes(const World* world, const CameraView& view);
    void BuildTexts(const World* world, const CameraView& view);

    SceneBatches out_;
    std::vector<std::pair<float, MeshInstance>> sortScratch_;
};

}  // namespace Engine
