#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Result.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"

struct rcHeightfield;
struct rcCompactHeightfield;

namespace Engine {

/// What one build works from: a geometry snapshot and the settings, plus an optional
/// clipping box. Self-contained, so that it can move to a worker thread.
struct NavMeshBuildInput {
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    bool useBounds = false;
    std::array<float, 3> boundsMin{0, 0, 0};
    std::array<float, 3> boundsMax{0, 0, 0};
};

/// Recast voxelisation and Detour tile creation. Engine-internal; thread-safe (every call
/// works on its own data), and tiles are built on up to `settings.buildThreads` threads.
class NavMeshBuilder {
public:
    /// Builds the tiled mesh. Empty geometry gives an empty (but valid) mesh. Fails with a
    /// readable text for invalid settings, a Recast or Detour failure, or cancellation.
    static Result<std::unique_ptr<NavMeshData>> Build(const NavMeshBuildInput& input,
                                                      const std::atomic<bool>* cancel = nullptr);

    /// Recast's ledge filter (rcFilterLedgeSpans) with the same result, in time linear in
    /// the spans of each column pair instead of quadratic (heights in cells).
    static void FilterLedgeSpans(int walkableHeight, int walkableClimb, rcHeightfield& solid);
    /// Recast's rcBuildCompactHeightfield with the same result, linking each span to its
    /// neighbours in time linear in the spans of each column pair; false when out of memory.
    static bool BuildCompactHeightfield(int walkableHeight, int walkableClimb, const rcHeightfield& solid,
                                        rcCompactHeightfield& chf);
    /// Groups walkable spans into contour regions in linear time (see the .cpp); false when
    /// a tile needs more regions than Recast's ids hold.
    static bool FloodRegions(rcCompactHeightfield& chf, int borderSize, int minRegionArea);
};

}  // namespace Engine
