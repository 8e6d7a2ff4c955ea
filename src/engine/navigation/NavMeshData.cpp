#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {
// Search nodes of the main-thread query: enough for a path over every storey of the hotel
// (a few thousand polygons); the crowd has its own queries.
constexpr int kQueryNodes = 4096;
}  // namespace

void NavMeshData::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavCrowd::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavMeshData::NavMeshData() = default;
NavMeshData::~NavMeshData() {
    // The query points into the mesh.
    query_.reset();
    mesh_.reset();
}

bool NavMeshData::InitQuery() {
    query_.reset(dtAllocNavMeshQuery());
    return query_ && dtStatusSucceed(query_->init(mesh_.get(), kQueryNodes));
}

std::unique_ptr<NavMeshData> NavMeshData::Clone() const {
    auto copy = std::make_unique<NavMeshData>();
    copy->settings_ = settings_;
    copy->tileCount_ = tileCount_;
    copy->polygonCount_ = polygonCount_;
    copy->boundsMin_ = boundsMin_;
    copy->boundsMax_ = boundsMax_;
    copy->mesh_.reset(dtAllocNavMesh());
    if (!copy->mesh_ || dtStatusFailed(copy->mesh_->init(mesh_->getParams()))) return nullptr;
    const dtNavMesh& src = *mesh_;
    for (int i = 0; i < src.getMaxTiles(); ++i) {
        const dtMeshTile* tile = src.getTile(i);
        if (!tile || !tile->header || !tile->data) continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::memcpy(data, tile->data, static_cast<std::size_t>(tile->dataSize));
        if (dtStatusFailed(copy->mesh_->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return nullptr;
        }
    }
    if (!copy->InitQuery()) return nullptr;
    return copy;
}

NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMeshData& data, int capacity, float maxAgentRadius) {
    auto c = std::make_unique<NavCrowd>(Key{});
    c->crowd_.reset(dtAllocCrowd());
    // Detour derives two things from this radius: neighbour grid cells of three times it,
    // and the box in which an added agent is looked up on the surface (2r, 1.5r, 2r). Cells
    // of 6 units keep each neighbour query to a few cells; the lookup box is then set back
    // to the real radius, since agents are added at points already snapped onto the surface
    // and a box that reaches the next storey only costs time.
    constexpr float kGridRadius = 2.0f;
    if (!c->crowd_ || !c->crowd_->init(capacity, std::max(maxAgentRadius, kGridRadius), data.mesh())) return nullptr;
    // getQueryHalfExtents() exposes the crowd's own (non-const) array read-only.
    float* extents = const_cast<float*>(c->crowd_->getQueryHalfExtents());
    extents[0] = maxAgentRadius * 2.0f;
    extents[1] = maxAgentRadius * 1.5f;
    extents[2] = maxAgentRadius * 2.0f;
    c->capacity_ = capacity;
    c->maxAgentRadius_ = maxAgentRadius;
    // The four presets of the Detour crowd sample: more direction divisions, rings and
    // refinement depth sample more candidate velocities (better paths around others, more
    // time per agent).
    struct Preset {
        unsigned char divs, rings, depth;
    };
    static constexpr Preset kPresets[kPresetCount] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < kPresetCount; ++i) {
        dtObstacleAvoidanceParams p = *c->crowd_->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kPresets[i].divs;
        p.adaptiveRings = kPresets[i].rings;
        p.adaptiveDepth = kPresets[i].depth;
        c->crowd_->setObstacleAvoidanceParams(i, &p);
    }
    return c;
}

}  // namespace Engine
