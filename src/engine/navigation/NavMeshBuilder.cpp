#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <recastnavigation/RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Recast reports through a context; this one keeps the first error line for the Result.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && error.empty())
            error.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
    }
};

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

struct TileData {
    unsigned char* data = nullptr;  ///< dtAlloc'd; ownership passes to the mesh on addTile.
    int size = 0;
    int polygons = 0;
    std::string error;  ///< Non-empty when the tile failed.
};

// The integer configuration shared by every tile, derived once from the settings.
struct Grid {
    rcConfig base{};
    float bmin[3]{}, bmax[3]{};
    int tileCells = 0;    // tile edge (cells)
    float tileWorld = 0;  // tile edge (units)
    int tilesX = 0, tilesZ = 0;
    int maxPolysPerTile = 0;
};

std::string CheckSettings(const NavMeshBuildSettings& s) {
    auto bad = [](const char* what) { return std::string("navigation build settings: ") + what; };
    if (!(s.cellSize >= 0.05f && s.cellSize <= 1.0f)) return bad("cell size must be in 0.05 ... 1");
    if (!(s.cellHeight >= 0.02f && s.cellHeight <= 0.5f)) return bad("cell height must be in 0.02 ... 0.5");
    if (!(s.agentRadius > 0.0f)) return bad("agent radius must be positive");
    if (!(s.agentHeight > 0.0f)) return bad("agent height must be positive");
    if (!(s.agentClimb >= 0.0f && s.agentClimb < s.agentHeight))
        return bad("agent climb must be in 0 ... height");
    if (!(s.agentSlope >= 0.0f && s.agentSlope <= 89.0f))
        return bad("agent slope must be in 0 ... 89 degrees");
    if (s.tileSize != 0 && (s.tileSize < 16 || s.tileSize > 1024))
        return bad("tile size must be 0 or 16 ... 1024");
    if (!(s.edgeMaxError >= 0.1f && s.edgeMaxError <= 3.0f))
        return bad("edge error must be in 0.1 ... 3 cells");
    if (s.buildThreads < 0 || s.buildThreads > 64) return bad("build threads must be in 0 ... 64");
    if (!(s.minRegionArea >= 0 && s.mergeRegionArea >= 0 && s.edgeMaxLength >= 0 &&
          s.detailSampleDistance >= 0 && s.detailSampleMaxError >= 0))
        return bad("areas, lengths and errors must not be negative");
    return {};
}

// Recast's ledge filter, in linear time per column. A walkable span becomes a ledge (not
// walkable) when some neighbour gap the agent fits into lies more than `climb` below it, or
// when the reachable neighbours (within `climb`) differ in height by more than `climb`.
// Recast's own version compares every span with every span of each neighbour column; with
// the hotel's 26 storeys stacked in one column that is most of the build. Gaps of a column
// are ordered and disjoint, so each neighbour is swept once with a cursor per direction.
}  // namespace

void NavMeshBuilder::FilterLedgeSpans(int walkableHeight, int walkableClimb, rcHeightfield& solid) {
    constexpr int kMaxHeight = 0xffff;
    const int w = solid.width, h = solid.height;
    // A gap of a column: from the top of `below` (or −climb under the first span) to the
    // bottom of the next span (or kMaxHeight).
    struct Gap {
        const rcSpan* first = nullptr;
        const rcSpan* below = nullptr;
        bool done = false;
        int Bottom(int climb) const { return below ? static_cast<int>(below->smax) : -climb; }
        int Top() const {
            const rcSpan* above = below ? below->next : first;
            return above ? static_cast<int>(above->smin) : kMaxHeight;
        }
        void Advance() {
            if (!below) {
                below = first;
                done = first == nullptr;
            } else {
                below = below->next;
                done = below == nullptr;
            }
        }
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Gap cursor[4];
            bool outside[4];
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
                outside[dir] = nx < 0 || ny < 0 || nx >= w || ny >= h;
                if (!outside[dir]) cursor[dir].first = solid.spans[nx + ny * w];
            }
            for (rcSpan* s = solid.spans[x + y * w]; s; s = s->next) {
                if (s->area == RC_NULL_AREA) continue;
                const int bot = static_cast<int>(s->smax);
                const int top = s->next ? static_cast<int>(s->next->smin) : kMaxHeight;
                int minh = kMaxHeight;
                int asmin = bot, asmax = bot;
                for (int dir = 0; dir < 4; ++dir) {
                    if (outside[dir]) {
                        minh = std::min(minh, -walkableClimb - bot);
                        continue;
                    }
                    // Gaps ending this low cannot hold the agent beside this or any higher span.
                    Gap& c = cursor[dir];
                    while (!c.done && c.Top() - bot <= walkableHeight) c.Advance();
                    for (Gap k = c; !k.done && k.Bottom(walkableClimb) < top - walkableHeight; k.Advance()) {
                        const int nbot = k.Bottom(walkableClimb), ntop = k.Top();
                        if (std::min(top, ntop) - std::max(bot, nbot) <= walkableHeight) continue;
                        minh = std::min(minh, nbot - bot);
                        if (k.below && std::abs(nbot - bot) <= walkableClimb) {
                            asmin = std::min(asmin, nbot);
                            asmax = std::max(asmax, nbot);
                        }
                    }
                }
                if (minh < -walkableClimb || asmax - asmin > walkableClimb) s->area = RC_NULL_AREA;
            }
        }
    }
}

// Recast's compaction links a span to the lowest span of each neighbour column it can step
// onto by testing every span of that column: quadratic in the storeys stacked in a column.
// A column's spans are ordered and disjoint, so the candidates (bottoms within `climb`) form
// a window whose start only moves up; a cursor per direction finds the same first match.
bool NavMeshBuilder::BuildCompactHeightfield(int walkableHeight, int walkableClimb,
                                             const rcHeightfield& solid, rcCompactHeightfield& chf) {
    constexpr int kMaxHeight = 0xffff;
    constexpr int kMaxLayers = RC_NOT_CONNECTED - 1;
    const int w = solid.width, h = solid.height;
    int spanCount = 0;
    for (int i = 0; i < w * h; ++i)
        for (const rcSpan* s = solid.spans[i]; s; s = s->next) spanCount += s->area != RC_NULL_AREA;

    chf.width = w;
    chf.height = h;
    chf.spanCount = spanCount;
    chf.walkableHeight = walkableHeight;
    chf.walkableClimb = walkableClimb;
    chf.maxRegions = 0;
    rcVcopy(chf.bmin, solid.bmin);
    rcVcopy(chf.bmax, solid.bmax);
    chf.bmax[1] += static_cast<float>(walkableHeight) * solid.ch;
    chf.cs = solid.cs;
    chf.ch = solid.ch;
    const auto cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const auto spans = static_cast<std::size_t>(spanCount);
    chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cells, RC_ALLOC_PERM));
    chf.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spans, RC_ALLOC_PERM));
    chf.areas = static_cast<unsigned char*>(rcAlloc(spans, RC_ALLOC_PERM));
    if (!chf.cells || (spans > 0 && (!chf.spans || !chf.areas))) return false;
    std::memset(chf.cells, 0, sizeof(rcCompactCell) * cells);
    if (spans > 0) {
        std::memset(chf.spans, 0, sizeof(rcCompactSpan) * spans);
        std::memset(chf.areas, RC_NULL_AREA, spans);
    }

    unsigned int idx = 0;
    for (int i = 0; i < w * h; ++i) {
        const rcSpan* s = solid.spans[i];
        if (!s) continue;
        rcCompactCell& c = chf.cells[i];
        c.index = idx;
        c.count = 0;
        for (; s; s = s->next) {
            if (s->area == RC_NULL_AREA) continue;
            const int bot = static_cast<int>(s->smax);
            const int top = s->next ? static_cast<int>(s->next->smin) : kMaxHeight;
            chf.spans[idx].y = static_cast<unsigned short>(std::clamp(bot, 0, 0xffff));
            chf.spans[idx].h = static_cast<unsigned char>(std::clamp(top - bot, 0, 0xff));
            chf.areas[idx] = s->area;
            ++idx;
            ++c.count;
        }
    }

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& c = chf.cells[x + y * w];
            int first[4], end[4], cursor[4];
            for (int dir = 0; dir < 4; ++dir) {
                const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                    first[dir] = end[dir] = cursor[dir] = 0;
                    continue;
                }
                const rcCompactCell& nc = chf.cells[nx + ny * w];
                first[dir] = cursor[dir] = static_cast<int>(nc.index);
                end[dir] = static_cast<int>(nc.index + nc.count);
            }
            for (int i = static_cast<int>(c.index); i < static_cast<int>(c.index + c.count); ++i) {
                rcCompactSpan& s = chf.spans[i];
                const int sy = static_cast<int>(s.y);
                for (int dir = 0; dir < 4; ++dir) {
                    rcSetCon(s, dir, RC_NOT_CONNECTED);
                    int& k = cursor[dir];
                    while (k < end[dir] && static_cast<int>(chf.spans[k].y) < sy - walkableClimb) ++k;
                    for (int j = k; j < end[dir] && static_cast<int>(chf.spans[j].y) <= sy + walkableClimb;
                         ++j) {
                        const rcCompactSpan& ns = chf.spans[j];
                        const int bot = std::max(sy, static_cast<int>(ns.y));
                        const int top = std::min(sy + static_cast<int>(s.h),
                                                 static_cast<int>(ns.y) + static_cast<int>(ns.h));
                        if (top - bot < walkableHeight) continue;
                        const int layer = j - first[dir];
                        if (layer > kMaxLayers) continue;  // Recast's id cannot hold it either
                        rcSetCon(s, dir, layer);
                        break;
                    }
                }
            }
        }
    }
    return true;
}

// Region partition for rcBuildContours, in linear time. Recast's partitions (watershed,
// monotone, layers) end in a merge-and-filter pass that relates every span to every other
// span of its column; with 26 storeys in a column that pass alone is over half the build.
//
// Regions here are flood fills over the span connections, limited so that each region stays
// a single sheet, as contour tracing needs: at most one span per column, and no two
// 2D-neighbouring columns (sides or corners) holding spans of the region that are not
// connected to each other — otherwise a region wrapping over itself (floor under a stair)
// would trace a slit or a pinch. Spans left out start regions of their own. Groups of
// connected regions smaller than `minRegionArea` spans that do not reach the tile border are
// dropped, as Recast does; small regions are not merged (that only saves a few polygons).
bool NavMeshBuilder::FloodRegions(rcCompactHeightfield& chf, int borderSize, int minRegionArea) {
    const int w = chf.width, h = chf.height;
    std::vector<unsigned short> reg(static_cast<std::size_t>(chf.spanCount), 0);
    unsigned short id = 1;
    auto paint = [&](int x0, int x1, int y0, int y1, unsigned short r) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const rcCompactCell& c = chf.cells[x + y * w];
                for (unsigned int i = c.index; i < c.index + static_cast<unsigned int>(c.count); ++i)
                    if (chf.areas[i] != RC_NULL_AREA) reg[i] = r;
            }
    };
    if (borderSize > 0) {
        // The tile border strips, flagged so that contours turn their edges into portals.
        const int bw = std::min(w, borderSize), bh = std::min(h, borderSize);
        paint(0, bw, 0, h, static_cast<unsigned short>(id++ | RC_BORDER_REG));
        paint(w - bw, w, 0, h, static_cast<unsigned short>(id++ | RC_BORDER_REG));
        paint(0, w, 0, bh, static_cast<unsigned short>(id++ | RC_BORDER_REG));
        paint(0, w, h - bh, h, static_cast<unsigned short>(id++ | RC_BORDER_REG));
    }

    std::vector<unsigned short> columnRegion(static_cast<std::size_t>(w * h),
                                             0);                       // last region that took the column
    std::vector<int> columnSpan(static_cast<std::size_t>(w * h), -1);  // its span there
    std::vector<int> parent(1, 0), size(1, 0);
    std::vector<char> border(1, 0);
    auto find = [&](int r) {
        while (parent[static_cast<std::size_t>(r)] != r)
            r = parent[static_cast<std::size_t>(r)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(r)])];
        return r;
    };
    auto unite = [&](int a, int b) {
        a = find(a);
        b = find(b);
        if (a == b) return;
        if (a > b) std::swap(a, b);
        parent[static_cast<std::size_t>(b)] = a;
        size[static_cast<std::size_t>(a)] += size[static_cast<std::size_t>(b)];
        border[static_cast<std::size_t>(a)] =
            static_cast<char>(border[static_cast<std::size_t>(a)] | border[static_cast<std::size_t>(b)]);
    };
    auto neighbour = [&](int x, int y, int i, int dir) {
        const rcCompactSpan& s = chf.spans[i];
        const int con = rcGetCon(s, dir);
        if (con == RC_NOT_CONNECTED) return -1;
        const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
        return static_cast<int>(chf.cells[nx + ny * w].index) + con;
    };
    // May span i of column (x, y) join region r without r folding over itself?
    auto fits = [&](int x, int y, int i, unsigned short r) {
        if (columnRegion[static_cast<std::size_t>(x + y * w)] == r) return false;
        for (int dir = 0; dir < 4; ++dir) {
            const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const auto nc = static_cast<std::size_t>(nx + ny * w);
            const int side = neighbour(x, y, i, dir);
            if (columnRegion[nc] == r && columnSpan[nc] != side) return false;
            // The corner between this direction and the next.
            const int dir2 = (dir + 1) & 3;
            const int cx = nx + rcGetDirOffsetX(dir2), cy = ny + rcGetDirOffsetY(dir2);
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            const auto cc = static_cast<std::size_t>(cx + cy * w);
            if (columnRegion[cc] != r) continue;
            const int side2 = neighbour(x, y, i, dir2);
            const int viaA = side >= 0 ? neighbour(nx, ny, side, dir2) : -1;
            const int viaB =
                side2 >= 0 ? neighbour(x + rcGetDirOffsetX(dir2), y + rcGetDirOffsetY(dir2), side2, dir) : -1;
            if (columnSpan[cc] != viaA && columnSpan[cc] != viaB) return false;
        }
        return true;
    };

    struct Item {
        int x, y, i;
    };
    std::vector<Item> queue;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const rcCompactCell& cell = chf.cells[x + y * w];
            for (int seed = static_cast<int>(cell.index); seed < static_cast<int>(cell.index + cell.count);
                 ++seed) {
                if (chf.areas[seed] == RC_NULL_AREA || reg[static_cast<std::size_t>(seed)] != 0) continue;
                if (id >= RC_BORDER_REG - 1) return false;
                const unsigned short r = id++;
                parent.resize(r + 1u);
                size.resize(r + 1u);
                border.resize(r + 1u);
                parent[r] = r;
                size[r] = 0;
                border[r] = 0;
                auto claim = [&](int cx, int cy, int ci) {
                    reg[static_cast<std::size_t>(ci)] = r;
                    columnRegion[static_cast<std::size_t>(cx + cy * w)] = r;
                    columnSpan[static_cast<std::size_t>(cx + cy * w)] = ci;
                    ++size[r];
                    queue.push_back({cx, cy, ci});
                };
                queue.clear();
                claim(x, y, seed);
                for (std::size_t q = 0; q < queue.size(); ++q) {
                    const Item it = queue[q];
                    for (int dir = 0; dir < 4; ++dir) {
                        const int ni = neighbour(it.x, it.y, it.i, dir);
                        if (ni < 0) continue;
                        const unsigned short nr = reg[static_cast<std::size_t>(ni)];
                        if (nr & RC_BORDER_REG) {
                            border[r] = 1;
                            continue;
                        }
                        if (nr != 0) {
                            if (nr != r) unite(r, nr);
                            continue;
                        }
                        if (chf.areas[ni] != chf.areas[it.i]) continue;
                        const int nx = it.x + rcGetDirOffsetX(dir), ny = it.y + rcGetDirOffsetY(dir);
                        if (fits(nx, ny, ni, r)) claim(nx, ny, ni);
                    }
                }
            }
        }
    }
    for (int i = 0; i < chf.spanCount; ++i) {
        unsigned short r = reg[static_cast<std::size_t>(i)];
        if (r != 0 && !(r & RC_BORDER_REG)) {
            const int root = find(r);
            if (!border[static_cast<std::size_t>(root)] &&
                size[static_cast<std::size_t>(root)] < minRegionArea)
                r = 0;
        }
        chf.spans[i].reg = r;
    }
    chf.borderSize = borderSize;
    chf.maxRegions = id;
    return true;
}

namespace {

TileData BuildTile(const NavMeshBuildInput& in, const Grid& g, int tx, int tz, const std::vector<int>& tris) {
    TileData out;
    if (tris.empty()) return out;
    const NavMeshBuildSettings& s = in.settings;
    BuildContext ctx;
    rcConfig cfg = g.base;
    cfg.bmin[0] =
        g.bmin[0] + static_cast<float>(tx) * g.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = g.bmin[1];
    cfg.bmin[2] =
        g.bmin[2] + static_cast<float>(tz) * g.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] =
        g.bmin[0] + static_cast<float>(tx + 1) * g.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = g.bmax[1];
    cfg.bmax[2] =
        g.bmin[2] + static_cast<float>(tz + 1) * g.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

    auto fail = [&](const char* step) {
        out.error = std::string(step) + " failed" + (ctx.error.empty() ? "" : ": " + ctx.error);
        return std::move(out);
    };

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");

    std::vector<int> idx;
    std::vector<unsigned char> areas;
    idx.reserve(tris.size() * 3);
    areas.reserve(tris.size());
    for (int t : tris) {
        const auto i = static_cast<std::size_t>(t);
        idx.insert(idx.end(), in.geometry.triangles.begin() + static_cast<std::ptrdiff_t>(i * 3),
                   in.geometry.triangles.begin() + static_cast<std::ptrdiff_t>(i * 3 + 3));
        areas.push_back(in.geometry.areas[i]);
    }
    if (!rcRasterizeTriangles(&ctx, in.geometry.vertices.data(),
                              static_cast<int>(in.geometry.vertices.size() / 3), idx.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return fail("rasterisation");

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    NavMeshBuilder::FilterLedgeSpans(cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !NavMeshBuilder::BuildCompactHeightfield(cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
    for (const auto& v : in.geometry.volumes) {
        // Cut blocking volumes after erosion by the agent radius as well, so that agents
        // keep their radius from them like from any other edge.
        std::vector<float> grown(v.outline.size() * 2);
        const int n = rcOffsetPoly(v.outline.data(), static_cast<int>(v.outline.size() / 3), s.agentRadius,
                                   grown.data(), static_cast<int>(grown.size() / 3));
        if (n >= 3)
            rcMarkConvexPolyArea(&ctx, grown.data(), n, v.minY - s.agentHeight, v.maxY, RC_NULL_AREA, *chf);
        else
            rcMarkConvexPolyArea(&ctx, v.outline.data(), static_cast<int>(v.outline.size() / 3),
                                 v.minY - s.agentHeight, v.maxY, RC_NULL_AREA, *chf);
    }

    if (s.partition == NavMeshBuildSettings::Partition::Flood) {
        if (!NavMeshBuilder::FloodRegions(*chf, cfg.borderSize, cfg.minRegionArea))
            return fail("regions (too many)");
    } else {
        if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return fail("regions");
    }

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    if (cset->nconts == 0) return out;

    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    chf.reset();
    cset.reset();

    if (pmesh->npolys == 0) return out;
    if (pmesh->nverts >= 0xffff) return fail("tile vertex limit (65535)");
    if (pmesh->npolys > g.maxPolysPerTile) return fail("tile polygon limit");
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast area 1 + n becomes Detour area n with flag bit n (see NavMeshGeometry).
        const int area = std::clamp(static_cast<int>(pmesh->areas[i]) - 1, 0, 15);
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // Rasterisation puts a flat floor on the top of its voxel, up to one cell height above
    // the modelled surface; lowering the tile by half a cell centres that error, so agents
    // stand within ±cellHeight/2 of the floor they walk on.
    const float drop = cfg.ch * 0.5f;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= drop;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.bmin[1] -= drop;
    params.bmax[1] -= drop;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("Detour tile data");
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace

Result<std::unique_ptr<NavMeshData>> NavMeshBuilder::Build(const NavMeshBuildInput& in,
                                                           const std::atomic<bool>* cancel) {
    using R = Result<std::unique_ptr<NavMeshData>>;
    const NavMeshBuildSettings& s = in.settings;
    if (std::string bad = CheckSettings(s); !bad.empty()) return R::Failure(bad);

    auto data = std::make_unique<NavMeshData>();
    data->settings_ = s;

    Grid g;
    bool empty = in.geometry.empty();
    for (int i = 0; i < 3; ++i) {
        g.bmin[i] = in.geometry.boundsMin[static_cast<std::size_t>(i)];
        g.bmax[i] = in.geometry.boundsMax[static_cast<std::size_t>(i)];
        if (in.useBounds) {
            g.bmin[i] = std::max(g.bmin[i], in.boundsMin[static_cast<std::size_t>(i)]);
            g.bmax[i] = std::min(g.bmax[i], in.boundsMax[static_cast<std::size_t>(i)]);
        }
        if (!(g.bmin[i] <= g.bmax[i])) empty = true;
    }
    // Head room above the highest floor; rasterisation drops anything above the box.
    g.bmax[1] += s.agentHeight + s.cellHeight;
    if (!empty && (g.bmax[1] - g.bmin[1]) / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return R::Failure("navigation build: the level is too tall for the cell height");

    rcConfig& c = g.base;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (c.cs * c.cs));
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = s.detailSampleDistance < 0.9f * c.cs ? 0.0f : s.detailSampleDistance;
    c.detailSampleMaxError = s.detailSampleMaxError;
    c.borderSize = c.walkableRadius + 3;  // the margin Recast needs for seamless tile edges

    int gridW = 1, gridH = 1;
    if (!empty) rcCalcGridSize(g.bmin, g.bmax, c.cs, &gridW, &gridH);
    g.tileCells = s.tileSize > 0 ? s.tileSize : std::max({gridW, gridH, 1});
    g.tileWorld = static_cast<float>(g.tileCells) * c.cs;
    g.tilesX = std::max(1, (gridW + g.tileCells - 1) / g.tileCells);
    g.tilesZ = std::max(1, (gridH + g.tileCells - 1) / g.tileCells);
    c.tileSize = g.tileCells;
    c.width = g.tileCells + 2 * c.borderSize;
    c.height = g.tileCells + 2 * c.borderSize;
    const int tiles = g.tilesX * g.tilesZ;
    if (tiles > (1 << 14)) return R::Failure("navigation build: too many tiles; raise the tile size");
    // 32-bit polygon references: tile bits + polygon bits = 22 leaves 10 bits of salt.
    const unsigned int tileBits = dtIlog2(dtNextPow2(static_cast<unsigned int>(tiles)));
    const unsigned int polyBits = 22u - tileBits;
    g.maxPolysPerTile = 1 << std::min(polyBits, 16u);

    dtNavMeshParams mp{};
    rcVcopy(mp.orig, g.bmin);
    mp.tileWidth = g.tileWorld;
    mp.tileHeight = g.tileWorld;
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << polyBits;
    data->mesh_.reset(dtAllocNavMesh());
    if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&mp)))
        return R::Failure("navigation build: Detour mesh initialisation failed");

    std::vector<TileData> built(static_cast<std::size_t>(tiles));
    if (!empty) {
        // Bin triangles into the tiles their box touches, widened by the tile border, so
        // each tile rasterises only its neighbourhood.
        std::vector<std::vector<int>> binned(static_cast<std::size_t>(tiles));
        const float border = static_cast<float>(c.borderSize) * c.cs;
        const auto& v = in.geometry.vertices;
        for (int t = 0; t < in.geometry.triangleCount(); ++t) {
            float mnx = 1e30f, mxx = -1e30f, mnz = 1e30f, mxz = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const auto vi =
                    static_cast<std::size_t>(in.geometry.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3;
                mnx = std::min(mnx, v[vi]);
                mxx = std::max(mxx, v[vi]);
                mnz = std::min(mnz, v[vi + 2]);
                mxz = std::max(mxz, v[vi + 2]);
            }
            const int x0 =
                std::max(0, static_cast<int>(std::floor((mnx - border - g.bmin[0]) / g.tileWorld)));
            const int x1 = std::min(g.tilesX - 1,
                                    static_cast<int>(std::floor((mxx + border - g.bmin[0]) / g.tileWorld)));
            const int z0 =
                std::max(0, static_cast<int>(std::floor((mnz - border - g.bmin[2]) / g.tileWorld)));
            const int z1 = std::min(g.tilesZ - 1,
                                    static_cast<int>(std::floor((mxz + border - g.bmin[2]) / g.tileWorld)));
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    binned[static_cast<std::size_t>(z * g.tilesX + x)].push_back(t);
        }
        // Top storey first: Recast inserts each new span by walking its column from the
        // bottom, so rasterising from high to low keeps every insertion at the column's foot
        // instead of walking past all the storeys below.
        std::vector<float> topY(static_cast<std::size_t>(in.geometry.triangleCount()));
        for (int t = 0; t < in.geometry.triangleCount(); ++t) {
            float m = -1e30f;
            for (int k = 0; k < 3; ++k)
                m = std::max(
                    m,
                    v[static_cast<std::size_t>(in.geometry.triangles[static_cast<std::size_t>(t * 3 + k)]) *
                          3 +
                      1]);
            topY[static_cast<std::size_t>(t)] = m;
        }
        for (auto& list : binned)
            std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
                return topY[static_cast<std::size_t>(a)] > topY[static_cast<std::size_t>(b)];
            });

        const unsigned cores = std::thread::hardware_concurrency();
        int threads = s.buildThreads > 0 ? s.buildThreads
                                         : static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
        threads = std::clamp(threads, 1, tiles);
        std::atomic<int> next{0};
        auto work = [&] {
            for (int i = next++; i < tiles; i = next++) {
                if (cancel && cancel->load(std::memory_order_relaxed)) return;
                built[static_cast<std::size_t>(i)] =
                    BuildTile(in, g, i % g.tilesX, i / g.tilesX, binned[static_cast<std::size_t>(i)]);
            }
        };
        if (threads == 1) {
            work();
        } else {
            std::vector<std::thread> pool;
            pool.reserve(static_cast<std::size_t>(threads - 1));
            for (int i = 1; i < threads; ++i) pool.emplace_back(work);
            work();
            for (auto& t : pool) t.join();
        }
    }

    // Tiles are added in index order whatever thread built them, so the mesh (and every
    // polygon reference in it) is the same for any thread count.
    std::string error;
    if (cancel && cancel->load()) error = "navigation build cancelled";
    for (int i = 0; i < tiles; ++i) {
        TileData& t = built[static_cast<std::size_t>(i)];
        if (error.empty() && !t.error.empty())
            error = "navigation build: tile " + std::to_string(i % g.tilesX) + "," +
                    std::to_string(i / g.tilesX) + ": " + t.error;
        if (!t.data) continue;
        if (!error.empty() ||
            dtStatusFailed(data->mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            if (error.empty()) error = "navigation build: Detour refused a tile";
            dtFree(t.data);
            t.data = nullptr;
            continue;
        }
        t.data = nullptr;  // owned by the mesh now
        ++data->tileCount_;
        data->polygonCount_ += t.polygons;
    }
    if (!error.empty()) return R::Failure(error);
    if (!data->InitQuery()) return R::Failure("navigation build: Detour query initialisation failed");
    for (int i = 0; i < 3; ++i) {
        data->boundsMin_[static_cast<std::size_t>(i)] = empty ? 0.0f : g.bmin[i];
        data->boundsMax_[static_cast<std::size_t>(i)] = empty ? 0.0f : g.bmax[i];
    }
    return R(std::move(data));
}

}  // namespace Engine
