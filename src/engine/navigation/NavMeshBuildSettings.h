#pragma once

namespace Engine {

/// How a navigation surface is voxelised and turned into polygons. The defaults suit the
/// hotel: storeys 3 to 4 units apart, stair steps of about 0.25, doors of 1.5 and wider.
///
/// The xz cell of 0.25 makes the agent radius exactly two cells, so clearance from walls and
/// ledges is what the radius says; the height cell of 0.1 resolves the 0.4 climb in four
/// steps and keeps the surface within 0.1 of the modelled floor.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  ///< Clearance kept from ledges and obstacles (units). [> 0]
    float agentHeight = 2.0f;  ///< Head room an agent needs (units). [> 0]
    float agentClimb = 0.4f;   ///< Highest step walked up or down (units). [>= 0, < agentHeight]
    float agentSlope = 45.0f;  ///< Steepest walkable incline (degrees). [0, 89]

    float cellSize = 0.25f;   ///< Voxel edge on the ground plane (units). [0.05, 1]
    float cellHeight = 0.1f;  ///< Voxel height (units). [0.02, 0.5]
    /// Tile edge in cells; tiles are built in parallel and each holds every storey above it.
    /// 48 cells (12 units) cut the hotel's 24 × 16 footprint into 2 × 2 tiles, one for each
    /// of the (up to) four tile threads; with 64 the rebuild waited for one tile of 16 × 16.
    /// 0 builds the whole surface as one tile.
    /// [0 or 16 ... 1024]
    int tileSize = 48;

    float minRegionArea = 2.0f;  ///< Isolated walkable patches smaller than this are dropped (units²). [>= 0]
    float mergeRegionArea = 20.0f;  ///< Regions smaller than this merge into a neighbour (units²). [>= 0]
    float edgeMaxLength = 12.0f;    ///< Longest polygon border edge (units); 0 for no limit. [>= 0]
    float edgeMaxError = 1.3f;      ///< Border simplification tolerance (cells). [0.1, 3]
    float detailSampleDistance =
        1.5f;  ///< Height sampling step of the detail mesh (units); 0 for none. [0 or >= 0.9 × cellSize]
    float detailSampleMaxError = 0.1f;  ///< Height error the detail mesh may keep (units). [>= 0]

    /// How walkable voxels are grouped before they become polygons. Flood (ours) takes time
    /// linear in the voxels; Recast's watershed gives somewhat fewer, rounder polygons but
    /// compares every pair of voxels stacked in a column, which dominates a tall building.
    enum class Partition { Flood, Watershed };
    Partition partition = Partition::Flood;

    /// Threads that build tiles at once; 0 picks up to 4, leaving one core to the main thread. [0, 64]
    int buildThreads = 0;
};

}  // namespace Engine
