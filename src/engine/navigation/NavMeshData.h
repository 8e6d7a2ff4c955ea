#pragma once

#include <array>
#include <memory>

#include "engine/navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

/// A built Detour mesh with its main-thread query object. Engine-internal: owned by
/// NavigationSystem, made by NavMeshBuilder. Polygon area = source area, polygon flags =
/// 1 << area, so that an area mask is a Detour include-flag mask.
class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int tileCount() const { return tileCount_; }
    int polygonCount() const { return polygonCount_; }
    /// World box of everything built (empty mesh: a zero box at the origin).
    const std::array<float, 3>& boundsMin() const { return boundsMin_; }
    const std::array<float, 3>& boundsMax() const { return boundsMax_; }

    /// A deep copy (tile data duplicated), for tools and benchmarks that install one build
    /// repeatedly.
    std::unique_ptr<NavMeshData> Clone() const;

private:
    friend class NavMeshBuilder;
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    bool InitQuery();

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavMeshBuildSettings settings_;
    int tileCount_ = 0;
    int polygonCount_ = 0;
    std::array<float, 3> boundsMin_{0, 0, 0};
    std::array<float, 3> boundsMax_{0, 0, 0};
};

}  // namespace Engine
