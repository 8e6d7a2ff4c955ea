/*
 * Checks that collecting navigation sources gives the right geometry after every kind of change.
 * The fixture sets up slabs under a shared parent, a blocking box, a ramp mesh and a surface that
 * doesn't build by itself. The test applies a chain of changes to them, and after each one
 * compares what NavigationSystem collects with geometry assembled from scratch out of the same
 * sources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine::NavTest {
namespace {

// Exact comparison with no tolerance, which works because equal input goes through the same
// geometry code. Order counts as well: the same triangles appended in another source order are
// unequal. The size check has to come before the loop, which indexes b by a's count.
bool SameGeometry(const NavMeshGeometry& a, const NavMeshGeometry& b) {
    if (a.volumes.size() != b.volumes.size()) return false;
    for (std::size_t i = 0; i < a.volumes.size(); ++i)
        if (a.volumes[i].outline != b.volumes[i].outline || a.volumes[i].minY != b.volumes[i].minY ||
            a.volumes[i].maxY != b.volumes[i].maxY)
            return false;
    return a.vertices == b.vertices && a.triangles == b.triangles && a.areas == b.areas &&
           a.boundsMin == b.boundsMin && a.boundsMax == b.boundsMax;
}

// Sources keep their world geometry between collections; every collection must still give
// what copying each source afresh gives.
class NavMeshSourceCollect : public ::testing::Test {
protected:
    // Sources are listed in the order they are created, and Fresh appends them in that order, so
    // the collection has to follow it too.
    void SetUp() override {
        parent = GameObject::Create("Storey");
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Slab " + std::to_string(i));
            go->transform()->SetParent(parent->transform());
            go->transform()->setLocalPosition({static_cast<float>(i) * 4.0f, 0, 0});
            auto* s = go->AddComponent<NavMeshSource>();
            s->SetBox({0, 0, 0}, {4, 0.2f, 4});
            sources.push_back(s);
        }
        GameObject* counter = GameObject::Create("Counter");
        blocking = counter->AddComponent<NavMeshSource>();
        blocking->SetBox({1, 0.6f, 1}, {1, 1.2f, 1});
        blocking->setWalkable(false);
        sources.push_back(blocking);
        GameObject* ramp = GameObject::Create("Ramp");
        mesh = ramp->AddComponent<NavMeshSource>();
        // Rises 1 over a run of 2, about 26.6°, so the slope limit decides whether it is floor.
        mesh->SetMesh({{0, 0, 0}, {0, 1, 2}, {2, 1, 2}, {2, 0, 0}}, {0, 1, 2, 0, 2, 3});
        sources.push_back(mesh);
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        surface->setBuildOnStart(false);
        world.Step();
    }

    NavMeshGeometry Fresh() const {
        NavMeshGeometry g;
        // Read on each call, since one of the changes lowers the limit.
        const float slope = surface->settings().agentSlope;
        for (const NavMeshSource* s : sources) {
            if (s->shape() == NavMeshSource::Shape::Box)
                g.AddBox(*s->transform(), s->center(), s->size(), s->walkable(), s->area(), slope);
            else
                g.AddMesh(*s->transform(), s->vertices(), s->triangles(), s->walkable(), s->area(), slope);
        }
        return g;
    }

    World world;
    GameObject* parent = nullptr;
    std::vector<NavMeshSource*> sources;
    NavMeshSource* blocking = nullptr;
    NavMeshSource* mesh = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshSourceCollect, FollowsEveryChangeSinceTheLastCollection) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each is applied on top of all earlier ones, so their order matters. The
    // first does nothing and checks the initial state.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a source moves",
         [&] {
             sources[1]->transform()->setLocalPosition({5, 0.5f, 1});
         }},
        {"the parent moves",
         [&] {
             // The slabs' local positions stay as they are and only their world positions change,
             // so looking at a source's own local values would miss this.
             parent->transform()->setPosition({0, 3.5f, 0});
         }},
        {"the parent turns", [&] { parent->transform()->setRotation(Quaternion::Euler(0, 90, 0)); }},
        {"the parent scales",
         [&] {
             // The negative z mirrors the slabs, which reverses the winding of their faces, and x
             // is stretched as well.
             parent->transform()->setLocalScale({2, 1, -1});
         }},
        {"a source is re-parented",
         [&] { sources[2]->transform()->SetParent(blocking->transform(), false); }},
        {"the blocking box grows",
         [&] {
             // Only the footprint grows, from 1 × 1 to 2 × 2; centre and height stay.
             blocking->SetBox({1, 0.6f, 1}, {2, 1.2f, 2});
         }},
        {"the blocking box becomes floor", [&] { blocking->setWalkable(true); }},
        {"an area changes", [&] { sources[0]->setArea(3); }},
        {"the slope changes",
         [&] {
             NavMeshBuildSettings s = surface->settings();
             s.agentSlope = 20.0f;  // the ramp (27°) stops being floor
             surface->setSettings(s);
         }},
        {"the mesh changes",
         [&] {
             // Goes from four vertices and two triangles to three and one, so anything left over
             // from the old mesh would show.
             mesh->SetMesh({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}}, {0, 1, 2});
         }},
    };
    NavigationSystem* nav = NavigationSystem::Current();
    ASSERT_NE(nav, nullptr);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // Taken after the change and before collecting, directly from the sources, so it doesn't
        // depend on anything kept between collections.
        const NavMeshGeometry expected = Fresh();
        EXPECT_TRUE(SameGeometry(nav->Collect().geometry, expected));
        // Nothing changed since the line above, so this covers reuse: kept geometry must come out
        // again unaltered and not appended twice.
        EXPECT_TRUE(SameGeometry(nav->Collect().geometry, expected)) << "second collection";
    }
}

}  // namespace
}  // namespace Engine::NavTest
