#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/RunOrders.h"

namespace Engine {

class NavigationSystem;

/// The run-time builder of a world's navigation surface. It voxelises the registered
/// NavMeshSource geometry (on its layer mask, optionally clipped to a box) with Recast into
/// a tiled Detour mesh that agents and NavMesh queries use. One surface per world is used;
/// a second one that is enabled while the first is logs an error and builds nothing.
///
/// Rebuild protocol (docs/NAVIGATION.md): RebuildAsync only marks a request. The
/// navigation step at the start of the next frame copies the source geometry on the main
/// thread and hands it to a worker thread, which builds the mesh and a fresh crowd; a later
/// navigation step swaps the result in on the main thread and re-places every agent.
/// Requests made while a build runs coalesce into one follow-up build of the state at
/// that time. A result older than the installed mesh (overtaken by BuildNavMesh) is dropped.
class NavMeshSurface final : public Component {
public:
    explicit NavMeshSurface(NavMeshBuildSettings settings = {});
    NavMeshSurface(const NavMeshSurface& other);  ///< Copies the settings; the copy has no mesh.
    ~NavMeshSurface() override;

    /// After the sources (−200), before the game's managers.
    int RunOrder() const override { return RunOrders::NavMeshSurface; }

    const NavMeshBuildSettings& settings() const { return settings_; }
    /// Takes effect at the next build.
    void setSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }
    /// Layers whose sources are built (bit n for layer n). Default: all.
    std::uint32_t layerMask() const { return layerMask_; }
    void setLayerMask(std::uint32_t mask) { layerMask_ = mask; }
    /// Limits the build to an axis-aligned world box (centre and edges, units).
    void SetBounds(Vector3 center, Vector3 size);
    void ClearBounds() { useBounds_ = false; }
    bool useBounds() const { return useBounds_; }
    Vector3 boundsCenter() const { return boundsCenter_; }
    Vector3 boundsSize() const { return boundsSize_; }
    /// Build synchronously in Start (the scene's first frame). Default true.
    bool buildOnStart() const { return buildOnStart_; }
    void setBuildOnStart(bool on) { buildOnStart_ = on; }

    /// Builds now on the calling (main) thread and installs the result; a failure keeps the
    /// previous mesh and is logged. Supersedes pending and running rebuilds.
    Status BuildNavMesh();
    /// Asks for a rebuild on a worker thread; see the protocol above. Never stalls the frame.
    void RebuildAsync();
    /// Same as RebuildAsync (the platform's name for it).
    void UpdateNavMesh() { RebuildAsync(); }
    /// True while a rebuild is asked for or running and not yet swapped in.
    bool isRebuilding() const;
    /// Number of meshes installed so far (synchronous and asynchronous).
    int buildCount() const { return buildCount_; }
    /// Outcome of the last finished build.
    const Status& lastBuildStatus() const { return lastStatus_; }
    /// Raised on the main thread right after a new mesh is installed and agents re-placed.
    Event<> rebuilt;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavMeshBuildSettings settings_;
    std::uint32_t layerMask_ = 0xFFFFFFFFu;
    bool useBounds_ = false;
    Vector3 boundsCenter_{};
    Vector3 boundsSize_{};
    bool buildOnStart_ = true;

    NavigationSystem* system_ = nullptr;  ///< Held from Awake until destruction.
    bool registered_ = false;
    int buildCount_ = 0;
    Status lastStatus_ = Ok();
};

}  // namespace Engine
