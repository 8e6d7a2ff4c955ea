#include "engine/physics/SpatialHashGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {
// Cell coordinates are packed into 21 bits each; the clamp keeps far-away (but finite)
// bounds inside the key space instead of wrapping onto other cells.
constexpr int kCoordLimit = (1 << 20) - 1;

int CellCoord(float v, float inverseCellSize) {
    // Clamped first, so the conversion is defined; truncation then corrected toward -inf,
    // which is std::floor without the library call on targets lacking a rounding instruction.
    const float c =
        std::clamp(v * inverseCellSize, static_cast<float>(-kCoordLimit), static_cast<float>(kCoordLimit));
    const int t = static_cast<int>(c);
    return t - (c < static_cast<float>(t) ? 1 : 0);
}
}  // namespace

SpatialHashGrid::SpatialHashGrid(float cellSize, int maxCellsPerEntry)
    : cellSize_(cellSize > 0 ? cellSize : 4.0f),
      inverseCellSize_(1.0f / cellSize_),
      maxCellsPerEntry_(std::max(1, maxCellsPerEntry)) {}

std::uint64_t SpatialHashGrid::Key(int x, int y, int z) {
    auto u = [](int v) { return static_cast<std::uint64_t>(v + kCoordLimit + 1); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
}

SpatialHashGrid::CellRange SpatialHashGrid::RangeOf(const Aabb& b) const {
    CellRange r;
    r.x0 = CellCoord(b.min.x, inverseCellSize_);
    r.y0 = CellCoord(b.min.y, inverseCellSize_);
    r.z0 = CellCoord(b.min.z, inverseCellSize_);
    r.x1 = CellCoord(b.max.x, inverseCellSize_);
    r.y1 = CellCoord(b.max.y, inverseCellSize_);
    r.z1 = CellCoord(b.max.z, inverseCellSize_);
    r.oversized = r.CellCount() > maxCellsPerEntry_;
    return r;
}

void SpatialHashGrid::Insert(int id, const CellRange& range) {
    if (range.oversized) {
        oversized_.push_back(id);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) cells_[Key(x, y, z)].push_back(id);
}

void SpatialHashGrid::Remove(int id, const CellRange& range) {
    if (range.oversized) {
        auto it = std::find(oversized_.begin(), oversized_.end(), id);
        assert(it != oversized_.end());
        if (it != oversized_.end()) oversized_.erase(it);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int y = range.y0; y <= range.y1; ++y)
            for (int z = range.z0; z <= range.z1; ++z) {
                auto cell = cells_.find(Key(x, y, z));
                assert(cell != cells_.end());
                if (cell == cells_.end()) continue;
                auto& ids = cell->second;
                auto it = std::find(ids.begin(), ids.end(), id);
                if (it != ids.end()) {
                    *it = ids.back();  // order within a cell carries no meaning
                    ids.pop_back();
                }
                if (ids.empty()) cells_.erase(cell);
            }
}

}  // namespace Engine
