#include "level/hotel/StoreysSection.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

using GamePlay::FloorSystem::FloorType;

LevelStorey ReadStorey(const LevelValue& v, float storeyHeight) {
    LevelStorey s;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    s.type = ReadFloorType(o.Field("type"));
    for (const LevelValue& c : o.Field("candidates").Elements()) s.candidates.push_back(ReadFloorType(c));
    s.slab = ReadBoxes(o.Field("slab"));
    if (!e.failed() && s.slab.empty()) e.Fail(JoinPath(o.path(), "slab"), "expected at least 1 entry, got 0");
    {
        LevelObject walls(o.Field("walls"));
        s.outerWalls = ReadBoxes(walls.Field("outer"));
        s.innerWalls = ReadBoxes(walls.Field("inner"));
        if (auto invisible = walls.Optional("invisible")) s.invisibleWalls = ReadBoxes(*invisible);
        walls.Finish();
    }
    {
        LevelObject stair(o.Field("stair"));
        s.stair = ReadStair(stair, storeyHeight);
        s.stairBlocker = ReadBox(stair.Field("blocker"));
        stair.Finish();
    }
    {
        LevelObject elevator(o.Field("elevator"));
        s.elevator = ReadElevator(elevator);
        elevator.Finish();
    }
    const LevelValue path = o.Field("pathPoints");
    const auto points = path.Elements();
    if (!e.failed() && points.size() != 9)
        e.Fail(path.path(), "expected 9 entries, got " + std::to_string(points.size()));
    for (const LevelValue& pt : points) s.pathPoints.push_back(ReadPoint(pt));
    s.floorTrigger = ReadBox(o.Field("floorTrigger"));
    s.wallNumber = ReadPoint(o.Field("wallNumber"));
    o.Finish();
    return s;
}

// A wall stops the porter when he can neither step over it nor pass under it.
constexpr float kPorterStep = 0.3f;
constexpr float kLowestBarrierTop = 0.5f;
// Grid of the closure check (units): finer than any wall is thick.
constexpr float kClosureCell = 0.1f;

// What decides a storey's closure: its barrier walls and the points the fill starts from.
// Storeys that share it (most of a hotel's) need the fill once.
struct ClosurePlan {
    std::vector<float> walls;  ///< Centre and size of each barrier, in order.
    std::vector<Engine::Vector3> seeds;
    bool operator==(const ClosurePlan&) const = default;
};

// Fills the storey's plan from its floor volume (and, on storey 0, the porter's spawn)
// around its walls; reaching past the footprint means the porter could walk out and fall.
// Only the walls count (outer, inner, invisible), so a storey is closed by its walls alone
// whatever else stands on it. A plan in `closed` passes at once; one that passes joins it.
void CheckClosed(const LevelFile& level, std::size_t n, LevelErrors& e, std::vector<ClosurePlan>& closed) {
    const LevelStorey& s = level.storeys[n];
    const float halfW = level.footprintWidth / 2, halfD = level.footprintDepth / 2, margin = 1.0f;
    const int cols = static_cast<int>(std::ceil((level.footprintWidth + 2 * margin) / kClosureCell));
    const int rows = static_cast<int>(std::ceil((level.footprintDepth + 2 * margin) / kClosureCell));
    auto centreX = [&](int c) { return -halfW - margin + (static_cast<float>(c) + 0.5f) * kClosureCell; };
    auto centreZ = [&](int r) { return -halfD - margin + (static_cast<float>(r) + 0.5f) * kClosureCell; };

    std::vector<const LevelBox*> barriers;
    for (const auto* list : {&s.outerWalls, &s.innerWalls, &s.invisibleWalls})
        for (const LevelBox& b : *list)
            if (b.center.y - b.size.y / 2 <= kPorterStep && b.center.y + b.size.y / 2 >= kLowestBarrierTop)
                barriers.push_back(&b);
    ClosurePlan plan;
    for (const LevelBox* b : barriers)
        plan.walls.insert(plan.walls.end(),
                          {b->center.x, b->center.y, b->center.z, b->size.x, b->size.y, b->size.z});
    plan.seeds.push_back(s.floorTrigger.center);
    if (n == 0) plan.seeds.push_back(level.lobby.playerSpawn.position);
    if (std::find(closed.begin(), closed.end(), plan) != closed.end()) return;
    std::vector<char> state(static_cast<std::size_t>(cols * rows), 0);  // 1 blocked, 2 reached
    auto at = [&](int c, int r) -> char& { return state[static_cast<std::size_t>(r * cols + c)]; };
    // Each wall marks only the cells around its own extent (a cell or so of slack on every
    // side), tested there exactly as a scan of the whole plan would test them.
    auto span = [](float centre, float half, float origin, int count) {
        auto cell = [&](float x) {
            const double i = std::floor((static_cast<double>(x) - origin) / kClosureCell);
            if (std::isnan(i)) return -2;  // such a wall blocks no cell
            return static_cast<int>(std::clamp(i, -2.0, static_cast<double>(count) + 1.0));
        };
        return std::pair{std::max(0, cell(centre - half) - 1), std::min(count - 1, cell(centre + half) + 1)};
    };
    for (const LevelBox* b : barriers) {
        const auto [c0, c1] = span(b->center.x, b->size.x / 2, -halfW - margin, cols);
        const auto [r0, r1] = span(b->center.z, b->size.z / 2, -halfD - margin, rows);
        for (int r = r0; r <= r1; ++r) {
            if (!(std::abs(centreZ(r) - b->center.z) < b->size.z / 2)) continue;
            for (int c = c0; c <= c1; ++c)
                if (std::abs(centreX(c) - b->center.x) < b->size.x / 2) at(c, r) = 1;
        }
    }

    std::vector<std::pair<int, int>> open;
    auto seed = [&](Engine::Vector3 p) {
        const int c = static_cast<int>(std::floor((p.x + halfW + margin) / kClosureCell));
        const int r = static_cast<int>(std::floor((p.z + halfD + margin) / kClosureCell));
        if (c >= 0 && c < cols && r >= 0 && r < rows && at(c, r) == 0) {
            at(c, r) = 2;
            open.emplace_back(c, r);
        }
    };
    for (Engine::Vector3 p : plan.seeds) seed(p);
    while (!open.empty()) {
        const auto [c, r] = open.back();
        open.pop_back();
        const float x = centreX(c), z = centreZ(r);
        if (std::abs(x) > halfW || std::abs(z) > halfD) {
            std::ostringstream where;
            where << "(" << std::round(x * 10) / 10 << ", " << std::round(z * 10) / 10 << ")";
            e.Fail(IndexPath("storeys", n) + ".walls",
                   "the storey is open to the outside near " + where.str() +
                       ": close it inside the footprint with a wall (outer, inner or invisible)");
            return;
        }
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nc >= cols || nr < 0 || nr >= rows || at(nc, nr) != 0) continue;
            at(nc, nr) = 2;
            open.emplace_back(nc, nr);
        }
    }
    closed.push_back(std::move(plan));
}

}  // namespace

FloorType ReadFloorType(const LevelValue& v) {
    const std::string s = v.String();
    if (v.errors().failed()) return FloorType::NONE;
    for (FloorType t : {FloorType::NONE, FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER,
                        FloorType::GYM})
        if (GamePlay::FloorSystem::ToString(t) == s) return t;
    v.errors().Fail(v.path(),
                    "unknown floor type \"" + s + "\" (expected NULL, ROOMS, SPA, POOL, DINER or GYM)");
    return FloorType::NONE;
}

void ReadStoreysSection(const LevelValue& v, LevelFile& level) {
    LevelErrors& e = v.errors();
    const auto entries = v.Elements();
    if (!e.failed() && entries.size() != LevelFile::kStoreyCount)
        e.Fail("storeys", "expected " + std::to_string(LevelFile::kStoreyCount) + " entries, got " +
                              std::to_string(entries.size()));
    for (const LevelValue& s : entries) {
        if (e.failed()) break;
        level.storeys.push_back(ReadStorey(s, level.storeyHeight));
    }
}

void CheckStoreysClosed(const LevelFile& level, LevelErrors& errors) {
    std::vector<ClosurePlan> closed;
    for (std::size_t n = 0; n < level.storeys.size() && !errors.failed(); ++n)
        CheckClosed(level, n, errors, closed);
}

}  // namespace Halcyra::Level
