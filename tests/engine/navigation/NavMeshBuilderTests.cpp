/*
 * Checks NavMeshBuilder in three ways. Its ledge filter and compact-field build run beside
 * Recast's own functions on the same random columns, and the results must be equal entry by entry.
 * Both partitions then build a three-storey hotel, which is probed on a grid for its share of
 * floor and crossed by an agent from the lowest storey to the top one. Last, one collected input
 * is built with several thread counts and tile sizes, where the Detour bytes must not depend on
 * the threads, and with the cancel flag already set, which must fail.
 */
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/Recast.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Engine::NavTest {
namespace {

// Memory from rcAllocHeightfield has to go back through rcFreeHeightField, not delete, so the
// owning pointer carries this deleter.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, HeightfieldFree>;

// Lists the area of each span, column by column and from the bottom up. Two fields filled with the
// same spans therefore give lists that match index by index.
std::vector<int> Areas(const rcHeightfield& hf) {
    std::vector<int> out;
    for (int i = 0; i < hf.width * hf.height; ++i)
        for (const rcSpan* s = hf.spans[i]; s; s = s->next) out.push_back(static_cast<int>(s->area));
    return out;
}

TEST(NavMeshBuilderLedges, LinearFilterMatchesRecastsOwn) {
    // Random columns of stacked spans: floors a step, a storey or a cliff apart, some
    // unwalkable, gaps both lower and higher than the agent.
    constexpr int kSize = 24, kHeight = 20, kClimb = 4;
    // The fixed seed repeats the same columns on each run, so a failing trial number can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> spansPerColumn(0, 7), gap(1, 45), thickness(1, 6), areaPick(0, 5);
    rcContext ctx(false);
    int walkableBefore = 0, changed = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const float bmin[3] = {0, 0, 0},
                    bmax[3] = {static_cast<float>(kSize), 100, static_cast<float>(kSize)};
        HeightfieldPtr a(rcAllocHeightfield()), b(rcAllocHeightfield());
        ASSERT_TRUE(rcCreateHeightfield(&ctx, *a, kSize, kSize, bmin, bmax, 1.0f, 0.1f));
        ASSERT_TRUE(rcCreateHeightfield(&ctx, *b, kSize, kSize, bmin, bmax, 1.0f, 0.1f));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int top = 0;
                const int n = spansPerColumn(rng);
                for (int k = 0; k < n; ++k) {
                    // A gap of at least 1 keeps the spans of a column apart, so rcAddSpan never
                    // merges them: with top 0, gap 10 and thickness 3 the span is 10 to 13 and the
                    // next starts at 14 or above. Seven spans reach 7 * (45 + 6) = 357 at most.
                    const int smin = top + gap(rng), smax = smin + thickness(rng);
                    const unsigned char area = areaPick(rng) == 0 ? RC_NULL_AREA : RC_WALKABLE_AREA;
                    // The random values are drawn once, outside this loop, so both fields hold
                    // identical spans.
                    for (rcHeightfield* hf : {a.get(), b.get()})
                        ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, y, static_cast<unsigned short>(smin),
                                              static_cast<unsigned short>(smax), area, 0));
                    top = smax;
                }
            }
        const auto before = Areas(*a);
        rcFilterLedgeSpans(&ctx, kHeight, kClimb, *a);
        NavMeshBuilder::FilterLedgeSpans(kHeight, kClimb, *b);
        const auto expected = Areas(*a);
        ASSERT_EQ(Areas(*b), expected) << "trial " << trial;
        for (std::size_t i = 0; i < before.size(); ++i) {
            walkableBefore += before[i] != RC_NULL_AREA;
            changed += before[i] != expected[i];
        }
    }
    // The cases exercised both outcomes.
    EXPECT_GT(changed, 100);
    // The filter only turns walkable spans into RC_NULL_AREA, so the difference is the number of
    // spans that stayed walkable.
    EXPECT_GT(walkableBefore - changed, 100);
}

struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};

// Everything later steps read from a compact field, as comparable numbers.
std::vector<long long> CompactContents(const rcCompactHeightfield& chf) {
    std::vector<long long> out{chf.width, chf.height, chf.spanCount, chf.walkableHeight, chf.walkableClimb};
    // Truncation to thousandths makes the floats comparable as integers: a cell height of 0.1
    // becomes 100.
    for (float f :
         {chf.bmin[0], chf.bmin[1], chf.bmin[2], chf.bmax[0], chf.bmax[1], chf.bmax[2], chf.cs, chf.ch})
        out.push_back(static_cast<long long>(f * 1000.0f));
    for (int i = 0; i < chf.width * chf.height; ++i) {
        out.push_back(chf.cells[i].index);
        out.push_back(chf.cells[i].count);
    }
    // Spans and areas are parallel arrays. The con field packs the neighbour layer for all four
    // directions, so one wrong link changes the number.
    for (int i = 0; i < chf.spanCount; ++i) {
        const rcCompactSpan& s = chf.spans[i];
        out.insert(out.end(), {s.y, s.h, s.con, s.reg, chf.areas[i]});
    }
    return out;
}

TEST(NavMeshBuilderCompaction, LinearNeighbourSearchMatchesRecastsOwn) {
    struct Case {
        const char* name;
        int walkableHeight, walkableClimb, maxSpans, maxGap, maxThickness;
    };
    // Storeys a step, a storey or a cliff apart; and columns so dense that neighbours lie
    // beyond the highest layer a connection can name.
    const Case cases[] = {
        {"storeys", 20, 4, 7, 45, 6},
        {"dense columns", 2, 1, 80, 2, 1},
    };
    rcContext ctx(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(11);
        // In the dense case a column may hold 80 spans, of which about five in six are walkable
        // and enter the compact field, some 67. A connection has six bits and 63 means none, so
        // layers from 63 up cannot be linked.
        std::uniform_int_distribution<int> spansPerColumn(0, c.maxSpans), gap(1, c.maxGap),
            thickness(1, c.maxThickness), areaPick(0, 5);
        int connected = 0, unconnected = 0;
        for (int trial = 0; trial < 20; ++trial) {
            constexpr int kSize = 16;
            const float bmin[3] = {0, 0, 0},
                        bmax[3] = {static_cast<float>(kSize), 100, static_cast<float>(kSize)};
            HeightfieldPtr hf(rcAllocHeightfield());
            ASSERT_TRUE(rcCreateHeightfield(&ctx, *hf, kSize, kSize, bmin, bmax, 1.0f, 0.1f));
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    int top = 0;
                    const int n = spansPerColumn(rng);
                    for (int k = 0; k < n; ++k) {
                        const int smin = top + gap(rng), smax = smin + thickness(rng);
                        const unsigned char area = areaPick(rng) == 0 ? RC_NULL_AREA : RC_WALKABLE_AREA;
                        ASSERT_TRUE(rcAddSpan(&ctx, *hf, x, y, static_cast<unsigned short>(smin),
                                              static_cast<unsigned short>(smax), area, 0));
                        top = smax;
                    }
                }
            std::unique_ptr<rcCompactHeightfield, CompactFree> a(rcAllocCompactHeightfield()),
                b(rcAllocCompactHeightfield());
            ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *a));
            ASSERT_TRUE(NavMeshBuilder::BuildCompactHeightfield(c.walkableHeight, c.walkableClimb, *hf, *b));
            ASSERT_EQ(CompactContents(*b), CompactContents(*a)) << "trial " << trial;
            // Counting on a alone is enough, as b was just shown equal. The conditional picks one
            // of the two counters and ++ raises that one.
            for (int i = 0; i < a->spanCount; ++i)
                for (int dir = 0; dir < 4; ++dir)
                    ++(rcGetCon(a->spans[i], dir) == RC_NOT_CONNECTED ? unconnected : connected);
        }
        // The cases exercised both outcomes.
        EXPECT_GT(connected, 100);
        EXPECT_GT(unconnected, 100);
    }
}

// Both partitions describe the same floor, and both connect the storeys.
class NavMeshBuilderPartition : public NavWorldTest,
                                public ::testing::WithParamInterface<NavMeshBuildSettings::Partition> {};

TEST_P(NavMeshBuilderPartition, CoversTheHotelAndConnectsItsStoreys) {
    GameObject* counter = GameObject::Create("Counter");
    AddBox(*counter, "Box", {19, 3.5f, 4}, {23, 4.7f, 6}, /*walkable=*/false);
    NavMeshBuildSettings settings;
    settings.partition = GetParam();
    settings.tileSize = 32;  // many tile seams
    Build(3, -1, settings);
    // Same probe grid for either partition: count what is floor.
    int floor = 0, probes = 0;
    // Points half a unit apart give 3 * 80 * 40 = 9600 probes, so the bounds below allow 8257 to
    // 8735 hits. The 0.2 radius is under half the spacing, which keeps a probe from reaching its
    // neighbour's spot.
    for (int k = 0; k < 3; ++k)
        for (float x = 0.25f; x < 40; x += 0.5f)
            for (float z = 0.25f; z < 20; z += 0.5f) {
                NavMeshHit hit;
                ++probes;
                floor += NavMesh::SamplePosition(Floor(k, x, z), 0.2f, NavMesh::AllAreas, hit) ? 1 : 0;
            }
    // 3 storeys of 40 × 20 less the stairwells, the eroded edges and the counter, plus the
    // stairs (whose treads lie higher than the probes but within 0.2 at their foot).
    const double share = static_cast<double>(floor) / probes;
    EXPECT_GT(share, 0.86);
    EXPECT_LT(share, 0.91);
    NavMeshAgent* a = Spawn(Floor(0, 3, 3));
    ASSERT_TRUE(a->SetDestination(Floor(2, 37, 3)));
    // A pending path does not count as arrival, whatever the remaining distance reads. The status
    // is checked afterwards because a short remaining distance alone does not show that the path
    // reached storey 2.
    EXPECT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.1f; }, 60.0));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

INSTANTIATE_TEST_SUITE_P(Partitions, NavMeshBuilderPartition,
                         ::testing::Values(NavMeshBuildSettings::Partition::Flood,
                                           NavMeshBuildSettings::Partition::Watershed),
                         [](const auto& p) {
                             // gtest appends this to the test name, so each value needs its own
                             // suffix.
                             return p.param == NavMeshBuildSettings::Partition::Flood ? "Flood" : "Watershed";
                         });

// Every tile's Detour data, in tile order: the whole mesh as the agents see it.
std::vector<std::vector<unsigned char>> TileBytes(const NavMeshData& data) {
    std::vector<std::vector<unsigned char>> out;
    const dtNavMesh& mesh = *data.mesh();
    // getMaxTiles counts slots, not tiles; an unused slot has no header and is skipped. The bytes
    // are copied, so the result outlives the mesh data.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) out.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    return out;
}

class NavMeshBuilderTiles : public ::testing::Test {
protected:
    void SetUp() override {
        HotelLayout layout;
        layout.storeys = 4;
        BuildHotel(layout);
        // Building on start is switched off because the tests call the builder themselves on the
        // collected input.
        GameObject::Create("Navigation")->AddComponent<NavMeshSurface>()->setBuildOnStart(false);
        world.Step();
        input = NavigationSystem::Current()->Collect();
    }
    World world;
    NavMeshBuildInput input;
};

TEST_F(NavMeshBuilderTiles, ResultDoesNotDependOnTheThreadCount) {
    // One tile, the default, many small ones and uneven ones at the edges.
    for (int tileSize : {0, NavMeshBuildSettings{}.tileSize, 16, 48}) {
        SCOPED_TRACE(tileSize);
        input.settings.tileSize = tileSize;
        std::vector<std::pair<int, int>> shapes;
        std::vector<std::vector<std::vector<unsigned char>>> bytes;
        for (int threads : {1, 3, 8}) {
            input.settings.buildThreads = threads;
            auto built = NavMeshBuilder::Build(input);
            ASSERT_TRUE(built) << built.error();
            shapes.emplace_back(built.value()->tileCount(), built.value()->polygonCount());
            bytes.push_back(TileBytes(*built.value()));
        }
        EXPECT_EQ(shapes[0], shapes[1]);
        EXPECT_EQ(shapes[0], shapes[2]);
        // Three equally empty meshes would pass the comparisons above, so polygons are required.
        EXPECT_GT(shapes[0].second, 0);
        EXPECT_EQ(static_cast<int>(bytes[0].size()), shapes[0].first);
        // EXPECT_TRUE on == instead of EXPECT_EQ keeps a failure from printing the tile bytes.
        EXPECT_TRUE(bytes[0] == bytes[1]) << "3 threads built other tiles than 1";
        EXPECT_TRUE(bytes[0] == bytes[2]) << "8 threads built other tiles than 1";
    }
}

TEST_F(NavMeshBuilderTiles, CancelledBuildFailsWhateverTheThreadCount) {
    // The flag is set before the build starts, so the outcome does not depend on timing.
    const std::atomic<bool> cancel{true};
    for (int threads : {1, 4}) {
        input.settings.buildThreads = threads;
        auto built = NavMeshBuilder::Build(input, &cancel);
        ASSERT_FALSE(built);
        EXPECT_NE(built.error().find("cancelled"), std::string::npos) << built.error();
    }
}

}  // namespace
}  // namespace Engine::NavTest
