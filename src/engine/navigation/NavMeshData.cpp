/*
 * Owns the lifetime of a Detour mesh and of the query bound to it, and can duplicate the pair. The
 * mesh must exist before InitQuery runs, because the query is initialised against it. Clone
 * creates a mesh from the same parameters, gives it private copies of the tile bytes and then a
 * query of its own; a failure at any step returns null.
 */
#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>

namespace Engine {
namespace {
// Search nodes of the main-thread query: enough for a path over every storey of the hotel
// (a few thousand polygons); the crowd has its own queries.
constexpr int kQueryNodes = 4096;
}  // namespace

void NavMeshData::MeshDeleter::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}
void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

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
        // Slots without a built tile are skipped, so a table with room for 64 tiles of which 10
        // are built copies 10.
        if (!tile || !tile->header || !tile->data) continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::memcpy(data, tile->data, static_cast<std::size_t>(tile->dataSize));
        // DT_TILE_FREE_DATA makes the mesh free the buffer itself, which is why it comes from
        // dtAlloc. When addTile fails, ownership stays here.
        if (dtStatusFailed(copy->mesh_->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return nullptr;
        }
    }
    if (!copy->InitQuery()) return nullptr;
    return copy;
}

}  // namespace Engine
