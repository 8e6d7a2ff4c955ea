#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Aabb.h"

namespace Engine {

/// Broad phase of the physics world: a uniform grid of cubic cells hashed by their integer
/// coordinates, each listing the ids whose bounds touch it. Only occupied cells cost memory,
/// so a tall hotel with sparse storeys stays cheap; an entry that would span more than
/// `maxCellsPerEntry` cells (a ground plane) is kept in a separate list that every query
/// visits, so that one huge collider cannot flood the table.
class SpatialHashGrid {
public:
    /// The cells an entry occupies (inclusive integer bounds), or the oversized list.
    struct CellRange {
        int x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool oversized = false;
        bool operator==(const CellRange&) const = default;
        long long CellCount() const {
            return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
        }
    };

    /// `cellSize` in units [> 0]; `maxCellsPerEntry` [>= 1].
    explicit SpatialHashGrid(float cellSize = 4.0f, int maxCellsPerEntry = 512);

    float cellSize() const { return cellSize_; }
    /// The cells `bounds` covers; must be finite.
    CellRange RangeOf(const Aabb& bounds) const;

    void Insert(int id, const CellRange& range);
    void Remove(int id, const CellRange& range);

    /// Calls visit(id) for every id in the cells of `range` and in the oversized list;
    /// an id spanning several of those cells is visited once per cell.
    template <class F>
    void Query(const CellRange& range, F&& visit) const {
        for (int id : oversized_) visit(id);
        if (range.oversized) return;  // callers scan everything for such ranges
        for (int x = range.x0; x <= range.x1; ++x)
            for (int y = range.y0; y <= range.y1; ++y)
                for (int z = range.z0; z <= range.z1; ++z) {
                    auto it = cells_.find(Key(x, y, z));
                    if (it == cells_.end()) continue;
                    for (int id : it->second) visit(id);
                }
    }

    std::size_t occupiedCellCount() const { return cells_.size(); }

private:
    static std::uint64_t Key(int x, int y, int z);
    struct KeyHash {
        std::size_t operator()(std::uint64_t k) const {
            // splitmix64 finaliser: neighbouring cells land far apart in the table.
            k ^= k >> 30;
            k *= 0xbf58476d1ce4e5b9ULL;
            k ^= k >> 27;
            k *= 0x94d049bb133111ebULL;
            k ^= k >> 31;
            return static_cast<std::size_t>(k);
        }
    };

    float cellSize_;
    float inverseCellSize_;
    int maxCellsPerEntry_;
    std::unordered_map<std::uint64_t, std::vector<int>, KeyHash> cells_;
    std::vector<int> oversized_;
};

}  // namespace Engine
