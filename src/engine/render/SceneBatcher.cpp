/*
 * Turns the enabled mesh renderers and world texts into lists of instances and glyph vertices,
 * grouped so that each group shares one shape and blend state or one font atlas. A CameraView
 * snapshot of the camera supplies the culling tests and the projection matrix. Build resets the
 * counters, then runs the mesh pass and the text pass, which both append to the same output
 * object. World poses and layer bits are cached on the mesh renderers between builds, while texts
 * are composed afresh each time.
 */
#include "engine/render/SceneBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/Angles.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Four slots per shape: opaque or blended, each plain or mirrored.
constexpr int kSlotCount = kPrimitiveShapeCount * 4;

// Opaque slots fill the first half, so walking the batches by index meets every opaque batch
// before any blended one. Shape 1, opaque and mirrored, gives 0 + 2 + 1 = slot 3.
int SlotOf(PrimitiveShape shape, bool transparent, bool mirrored) {
    return (transparent ? kPrimitiveShapeCount * 2 : 0) + static_cast<int>(shape) * 2 + (mirrored ? 1 : 0);
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

// The same composition as Transform::position/rotation/lossyScale, in one walk from the
// root instead of three recursive walks per query. Local rotations are stored unit
// length, so the products are left unnormalised: the drift is rounding-sized and the
// per-step square root was a tenth of the build time.
Pose WorldPose(const Transform& t) {
    // A chain of exactly 64 transforms still fits; the 65th takes the slow path instead of writing
    // past the array.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        if (n == kMaxDepth) return {t.position(), t.rotation(), t.lossyScale()};  // very deep: slow path
        chain[n++] = p;
    }
    Pose pose;
    // The chain was filled from the child upwards, so counting down starts at the root, whose
    // local pose is already its world pose.
    for (int i = n - 1; i >= 0; --i) {
        const Transform& local = *chain[i];
        if (i == n - 1) {
            pose = {local.localPosition(), local.localRotation(), local.localScale()};
            continue;
        }
        // Position goes first because it needs the parent's rotation and scale, which the next two
        // lines overwrite. With an unrotated parent at x = 10 and scale 2, a local x of 1 lands at
        // 12.
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, local.localPosition());
        pose.rotation = pose.rotation * local.localRotation();
        pose.scale = Vector3::Scale(pose.scale, local.localScale());
    }
    return pose;
}

// One step of the loop in WorldPose, for callers that already hold the parent's world pose.
Pose Compose(const Pose& parent, const Transform& local) {
    return {parent.position + parent.rotation * Vector3::Scale(parent.scale, local.localPosition()),
            parent.rotation * local.localRotation(), Vector3::Scale(parent.scale, local.localScale())};
}

// A layer outside 0 to 31 yields no bit, so it matches no culling mask; the range check also
// avoids an undefined shift.
std::uint32_t LayerBit(const GameObject& go) {
    const int layer = go.layer();
    return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
}

bool VisibleLayer(const GameObject& go, std::uint32_t mask) {
    return (mask & LayerBit(go)) != 0;
}

}  // namespace

// Copies what the build needs and repairs bad clip planes: a near plane of zero or less becomes
// 0.01, and a far plane not beyond it becomes near + 1. Near has to be settled first, since far is
// compared with the repaired value: near 0.3 with far 0.1 gives far 1.3.
CameraView CameraView::From(const Camera& camera) {
    CameraView v;
    const Transform* t = camera.transform();
    v.position = t->position();
    v.rotation = t->rotation();
    v.tanHalfFov = std::tan(Radians(camera.settings.fieldOfView * 0.5f));
    v.aspect = camera.aspect();
    v.nearPlane = camera.settings.nearClipPlane > 0 ? camera.settings.nearClipPlane : 0.01f;
    v.farPlane =
        camera.settings.farClipPlane > v.nearPlane ? camera.settings.farClipPlane : v.nearPlane + 1.0f;
    v.cullingMask = camera.settings.cullingMask;
    v.UpdateDerived();
    return v;
}

// Must run again after rotation, tanHalfFov or aspect changes, or SphereVisible tests against the
// old frustum. The norm factors scale the side-plane normals to unit length, so plane distances
// compare directly with a radius: a tangent of 1 gives about 0.707.
void CameraView::UpdateDerived() {
    inverseRotation_ = Quaternion::Inverse(rotation);
    tanX_ = tanHalfFov * aspect;
    tanY_ = tanHalfFov;
    normX_ = 1.0f / std::sqrt(1.0f + tanX_ * tanX_);
    normY_ = 1.0f / std::sqrt(1.0f + tanY_ * tanY_);
}

// Works in camera space with +z forward. The test is conservative: a sphere near a frustum corner
// may pass though nothing of it shows. With tanX 1 and radius 1, a centre at x = 5, z = 3 is (5 -
// 3) * 0.707 = 1.41 outside and is culled; at x = 4 it is 0.71 outside and is kept.
bool CameraView::SphereVisible(Vector3 centre, float radius) const {
    const Vector3 c = inverseRotation_ * (centre - position);
    if (c.z + radius < nearPlane || c.z - radius > farPlane) return false;
    const float tx = tanX_, ty = tanY_, nx = normX_, ny = normY_;
    // Signed distances to the four side planes through the eye (outward normals).
    if ((c.x - c.z * tx) * nx > radius || (-c.x - c.z * tx) * nx > radius) return false;
    if ((c.y - c.z * ty) * ny > radius || (-c.y - c.z * ty) * ny > radius) return false;
    return true;
}

// Writes the matrix column by column, as OpenGL expects, with w equal to the distance along
// forward. Depth maps near to -1 and far to 1: for n = 1 and f = 3, a = 2 and b = -3, so depth 1
// gives -1 / 1 and depth 3 gives 3 / 3. The field of view and aspect must not be zero.
void CameraView::ViewProjection(float m[16]) const {
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 fwd = rotation * Vector3::Forward();
    const float n = nearPlane, f = farPlane;
    const float sx = 1.0f / (tanHalfFov * aspect), sy = 1.0f / tanHalfFov;
    const float a = (f + n) / (f - n), b = -2.0f * f * n / (f - n);
    const float rows[4][4] = {
        {right.x * sx, right.y * sx, right.z * sx, -Vector3::Dot(right, position) * sx},
        {up.x * sy, up.y * sy, up.z * sy, -Vector3::Dot(up, position) * sy},
        {fwd.x * a, fwd.y * a, fwd.z * a, -Vector3::Dot(fwd, position) * a + b},
        {fwd.x, fwd.y, fwd.z, -Vector3::Dot(fwd, position)},
    };
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) m[col * 4 + row] = rows[row][col];
}

// A null world means the renderers and texts of all worlds. The result refers to this object's own
// storage, so the next Build overwrites it.
const SceneBatches& SceneBatcher::Build(const World* world, const CameraView& view) {
    out_.renderersConsidered = out_.culledByLayer = out_.culledByFrustum = out_.instanceCount =
        out_.textGlyphs = 0;
    BuildMeshes(world, view);
    BuildTexts(world, view);
    return out_;
}

void SceneBatcher::BuildMeshes(const World* world, const CameraView& view) {
    // Runs on the first build only; afterwards the slots keep their shape and flags, and just
    // their instances are replaced.
    if (out_.meshBatches.size() != static_cast<std::size_t>(kSlotCount)) {
        out_.meshBatches.assign(static_cast<std::size_t>(kSlotCount), MeshBatch{});
        for (int s = 0; s < kPrimitiveShapeCount; ++s)
            for (int t = 0; t < 2; ++t)
                for (int m = 0; m < 2; ++m) {
                    MeshBatch& b = out_.meshBatches[static_cast<std::size_t>(
                        SlotOf(static_cast<PrimitiveShape>(s), t, m))];
                    b.shape = static_cast<PrimitiveShape>(s);
                    b.transparent = t != 0;
                    b.mirrored = m != 0;
                }
    }
    for (MeshBatch& b : out_.meshBatches) b.instances.clear();

    // Siblings usually follow each other in the list (they were enabled together), so
    // remembering the last parent's pose saves most of the chain walks.
    const Transform* lastParent = nullptr;
    Pose lastParentPose;
    auto draw = [&](MeshRenderer* r) {
        // The cached pose is used for as long as poseRead_ stays true, so whatever moves the
        // object or one of its ancestors has to clear the flag.
        if (!r->poseRead_) {
            const Transform& t = *r->transform();
            const Transform* parent = t.parent();
            Pose composed;
            if (parent == nullptr) {
                composed = {t.localPosition(), t.localRotation(), t.localScale()};
            } else {
                if (parent != lastParent) {
                    lastParentPose = WorldPose(*parent);
                    lastParent = parent;
                }
                composed = Compose(lastParentPose, t);
            }
            r->cachedPosition_ = composed.position;
            r->cachedRotation_ = composed.rotation;
            r->cachedScale_ = composed.scale;
            r->poseRead_ = true;
        }
        const Pose pose{r->cachedPosition_, r->cachedRotation_, r->cachedScale_};
        const Vector3 half = PrimitiveMesh::HalfExtents(r->shape);
        // The absolute values keep a mirrored scale from giving negative extents. Half extents of
        // 0.5 with scale (2, -2, 1) give (1, 1, 0.5), a bounding radius of 1.5 that holds under
        // any rotation.
        const Vector3 extent{std::fabs(half.x * pose.scale.x), std::fabs(half.y * pose.scale.y),
                             std::fabs(half.z * pose.scale.z)};
        if (!view.SphereVisible(pose.position, extent.Magnitude())) {
            ++out_.culledByFrustum;
            return;
        }
        const Color base = r->EffectiveColor();
        const Material* m = r->material.get();
        MeshInstance inst{};
        inst.position[0] = pose.position.x;
        inst.position[1] = pose.position.y;
        inst.position[2] = pose.position.z;
        // A renderer without a material counts as lit and has no emission.
        inst.lit = (m != nullptr && m->unlit) ? 0.0f : 1.0f;
        inst.rotation[0] = pose.rotation.x;
        inst.rotation[1] = pose.rotation.y;
        inst.rotation[2] = pose.rotation.z;
        inst.rotation[3] = pose.rotation.w;
        inst.scale[0] = pose.scale.x;
        inst.scale[1] = pose.scale.y;
        inst.scale[2] = pose.scale.z;
        inst.color = Color32::From(base);
        inst.emission = m != nullptr ? Color32::From(m->emission) : Color32{0, 0, 0, 0};
        // Decided on the converted 8-bit alpha, the value that is drawn, so an alpha that converts
        // to 255 stays in the opaque batch.
        const bool transparent = inst.color.a < 255;
        // An odd number of negative axes turns the triangle winding round: (-1, 1, 1) is mirrored,
        // while (-1, -1, 1) is merely a half turn. Such instances need their own batch because
        // winding is set per draw.
        const bool mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0;
        out_.meshBatches[static_cast<std::size_t>(SlotOf(r->shape, transparent, mirrored))]
            .instances.push_back(inst);
        ++out_.instanceCount;
    };
    // Most of a hotel is culled by layer: the layer bits are scanned eight at a time (no
    // pointer chase, no branch per renderer), and only renderers that may show go on.
    MeshRenderer::Listings& listed = MeshRenderer::Listed();
    const std::size_t count = listed.renderers.size();
    // The listing's arrays run in parallel: one index names the same renderer in each. This
    // pointer sees the bits written below, but adding or removing renderers during the loop could
    // leave it dangling.
    const std::uint32_t* const bits = listed.layerBits.data();
    const std::uint32_t mask = view.cullingMask;
    const int considered = world == nullptr ? static_cast<int>(count) : listed.CountOf(world);
    int shownByLayer = 0;
    constexpr std::size_t kChunk = 8;
    for (std::size_t chunk = 0; chunk < count; chunk += kChunk) {
        const std::size_t end = std::min(chunk + kChunk, count);
        std::uint32_t any = 0;
        for (std::size_t i = chunk; i < end; ++i) any |= bits[i] & mask;
        if (any == 0) continue;
        for (std::size_t i = chunk; i < end; ++i) {
            if ((bits[i] & mask) == 0) continue;
            if (world != nullptr && listed.worlds[i] != world) continue;
            MeshRenderer* const r = listed.renderers[i];
            // Still renderers keep their layer bit and the pose composed when they last moved.
            if (bits[i] == MeshRenderer::kUnread) {
                // The real bit replaces the marker, and the mask test is repeated because the
                // marker passed the first one without saying anything about the actual layer.
                listed.layerBits[i] = LayerBit(*r->gameObject());
                if ((bits[i] & mask) == 0) continue;
            }
            ++shownByLayer;
            draw(r);
        }
    }
    out_.renderersConsidered += considered;
    // Derived by subtraction, since skipped chunks are never counted one by one: 100 considered
    // with 30 shown adds 70. Frustum-culled renderers count as shown here.
    out_.culledByLayer += considered - shownByLayer;

    // Blended instances are sorted far to near within their batch; across batches the
    // order is by shape, which is good enough for the few see-through things a level has.
    const Vector3 fwd = view.rotation * Vector3::Forward();
    for (MeshBatch& b : out_.meshBatches) {
        if (!b.transparent || b.instances.size() < 2) continue;
        sortScratch_.clear();
        for (const MeshInstance& i : b.instances) {
            const Vector3 p{i.position[0], i.position[1], i.position[2]};
            // The key is depth along the view direction, not distance from the eye.
            sortScratch_.emplace_back(Vector3::Dot(p - view.position, fwd), i);
        }
        // Stable, so instances at equal depth keep their list order and do not swap from frame to
        // frame.
        std::stable_sort(sortScratch_.begin(), sortScratch_.end(),
                         [](const auto& a, const auto& c) { return a.first > c.first; });
        for (std::size_t k = 0; k < sortScratch_.size(); ++k) b.instances[k] = sortScratch_[k].second;
    }
}

void SceneBatcher::BuildTexts(const World* world, const CameraView& view) {
    // Batches stay in place with their atlas so this frame's texts can find them again; those
    // still empty at the end are removed.
    for (TextBatch& b : out_.textBatches) {
        b.vertices.clear();
        b.indices.clear();
    }
    const Vector3 camForward = view.rotation * Vector3::Forward();
    const Vector3 camUp = view.rotation * Vector3::Up();
    for (const WorldText* wt : WorldText::Enabled()) {
        if (world != nullptr && wt->world() != world) continue;
        if (wt->text.empty()) continue;
        const GameObject& go = *wt->gameObject();
        if (!VisibleLayer(go, view.cullingMask)) {
            ++out_.culledByLayer;
            continue;
        }
        const std::shared_ptr<Font> font = wt->EffectiveFont();
        if (!font) continue;
        const TextLayout& layout = wt->Layout();
        if (layout.quads.empty()) continue;
        Pose pose = WorldPose(*go.transform());
        // Turns the text parallel to the screen rather than towards the eye, so all such texts
        // share one rotation. Position and scale still come from the hierarchy.
        if (wt->faceCamera) pose.rotation = Quaternion::LookRotation(-camForward, camUp);
        const float maxScale =
            std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
        // Half the scaled diagonal, doubled in the test below: a 3 by 4 block at scale 2 gives 5
        // and is tested with 10.
        const float radius =
            0.5f * std::sqrt(layout.width * layout.width + layout.height * layout.height) * maxScale;
        // The block is centred on the origin only for Center/Middle; a sphere around the
        // origin with the full diagonal covers every alignment.
        if (!view.SphereVisible(pose.position, radius * 2.0f)) {
            ++out_.culledByFrustum;
            continue;
        }
        // Looked up anew for each text, because adding a batch may move the others and invalidate
        // older pointers.
        TextBatch* batch = nullptr;
        for (TextBatch& b : out_.textBatches)
            if (b.atlas == font->atlas()) batch = &b;
        if (batch == nullptr) {
            out_.textBatches.push_back(TextBatch{font->atlas(), {}, {}});
            batch = &out_.textBatches.back();
        }
        // The anchor's distance from the layout's left edge: a centred block 4 wide gives 2, so
        // its edges land at local x = 2 and -2.
        const float ax = layout.width * (wt->alignment == HorizontalAlignment::Center  ? 0.5f
                                         : wt->alignment == HorizontalAlignment::Right ? 1.0f
                                                                                       : 0.0f);
        const float ay = layout.height * (wt->verticalAlignment == VerticalAlignment::Middle   ? 0.5f
                                          : wt->verticalAlignment == VerticalAlignment::Bottom ? 1.0f
                                                                                               : 0.0f);
        const Color32 colour = Color32::From(wt->color);
        // Facing +forward means a viewer on that side looks along -forward, whose right
        // is the object's -x in this left-handed space: layout x runs along -x.
        auto place = [&](float lx, float ly) {
            // Layout y grows downwards, so it is subtracted: in a bottom-aligned block 2 high, the
            // top edge (ly = 0) lands at +2 and the bottom edge at 0.
            const Vector3 local{-(lx - ax), ay - ly, 0.0f};
            return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
        };
        for (const GlyphQuad& q : layout.quads) {
            // Taken before the four corners are added, so it is the index of the quad's first
            // vertex within this batch.
            const auto base = static_cast<std::uint32_t>(batch->vertices.size());
            const Vector3 p00 = place(q.x0, q.y0), p10 = place(q.x1, q.y0), p01 = place(q.x0, q.y1),
                          p11 = place(q.x1, q.y1);
            batch->vertices.push_back({p00.x, p00.y, p00.z, q.u0, q.v0, colour});
            batch->vertices.push_back({p10.x, p10.y, p10.z, q.u1, q.v0, colour});
            batch->vertices.push_back({p01.x, p01.y, p01.z, q.u0, q.v1, colour});
            batch->vertices.push_back({p11.x, p11.y, p11.z, q.u1, q.v1, colour});
            // Two triangles sharing the diagonal from corner 0 to corner 3. With base 8 the
            // indices are 8, 9, 11 and 8, 11, 10, which relies on the push order above.
            for (std::uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u}) batch->indices.push_back(base + i);
            ++out_.textGlyphs;
        }
    }
    // Fonts no longer drawn release their atlas handle.
    std::erase_if(out_.textBatches, [](const TextBatch& b) { return b.vertices.empty(); });
}

}  // namespace Engine
