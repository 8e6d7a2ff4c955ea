#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class World;

/// Draws a built-in shape at its object's world pose (position, rotation, lossy scale).
///
/// Drawn while enabled in an object active in the hierarchy of a live scene, when the
/// object's layer is in the camera's culling mask. Renderers enter the renderer's list in
/// OnEnable and leave it in OnDisable, so a frame never walks the whole scene tree. A listed
/// renderer keeps its world pose until its transform tells it moved, so still renderers
/// cost no composition of their parent chain.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);  ///< Copies shape, material and colour; not the list entry.
    ~MeshRenderer() override;

    PrimitiveShape shape = PrimitiveShape::Box;
    /// Shared look; null draws plain lit white.
    MaterialHandle material;
    /// Replaces the material's base colour for this renderer only (the material stays shared).
    std::optional<Color> colorOverride;

    /// The colour this renderer is drawn with before lighting.
    Color EffectiveColor() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Every renderer currently enabled in an active object, in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();
    /// The world that was current when this renderer was enabled; null while not listed.
    World* world() const { return world_; }

private:
    friend class SceneBatcher;

    /// The listed renderers and, side by side in the same order, what the batcher reads of
    /// each before it knows whether to draw it, so that culled renderers cost no pointer chase.
    struct Listings {
        std::vector<MeshRenderer*> renderers;
        std::vector<const World*> worlds;
        std::vector<std::uint32_t> layerBits;                ///< Of the object's layer, or kUnread.
        std::vector<std::pair<const World*, int>> perWorld;  ///< Listed renderers per world.
        int CountOf(const World* world) const;
    };
    /// Passes every non-empty mask, so that the batcher reads the layer on the next build.
    static constexpr std::uint32_t kUnread = 0xFFFFFFFFu;
    static Listings& Listed();

    // Makes the cached pose and layer bit stale when the transform (or the layer) changes.
    struct PoseWatch final : Transform::Observer {
        explicit PoseWatch(MeshRenderer& r) : owner(r) {}
        void OnTransformChanged(bool /*parentChanged*/) override;
        MeshRenderer& owner;
    };

    void Unlist();
    PoseWatch watch_{*this};
    // The world pose the batcher composed last, valid until the transform tells of a change.
    bool poseRead_ = false;
    Vector3 cachedPosition_;
    Quaternion cachedRotation_;
    Vector3 cachedScale_;
    World* world_ = nullptr;
    int listIndex_ = -1;
};

}  // namespace Engine
