#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/scene/World.h"

// Listed renderers keep the world pose the batcher composed until their transform tells of
// a change; these tests change a renderer's pose by every indirect route between two builds
// and check the instance against the transform's own composition.
namespace Engine {
namespace {

// Grand -> Parent -> R, R drawn (a box); a camera at z = -10 looking along +z. `spare` is
// another renderer enabled before R, so that R sits second in the renderer list; it is on
// layer 5, which the camera culls.
struct Rig {
    Rig() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->settings.pixelWidth = 540;
        camera->settings.pixelHeight = 1170;
        camera->transform()->setPosition({0, 0, -10});
        grand = GameObject::Create("Grand");
        parent = GameObject::Create("Parent", grand->transform());
        parent->transform()->setLocalPosition({1, 0, 0});
        spare = GameObject::Create("Spare")->AddComponent<MeshRenderer>();
        spare->shape = PrimitiveShape::Sphere;
        spare->gameObject()->setLayer(5);
        camera->settings.cullingMask = ~(1u << 5);
        r = GameObject::Create("R", parent->transform())->AddComponent<MeshRenderer>();
        other = GameObject::Create("Other");
        other->transform()->setPosition({-1, 1, 0});
    }
    const SceneBatches& Build() { return batcher.Build(&world, CameraView::From(*camera)); }

    /// The box instance matches a fresh composition of R's transform.
    void ExpectDrawnWhereItIs() {
        const SceneBatches& b = Build();
        std::vector<MeshInstance> boxes;  // of either winding
        for (const MeshBatch& m : b.meshBatches)
            if (m.shape == PrimitiveShape::Box)
                boxes.insert(boxes.end(), m.instances.begin(), m.instances.end());
        ASSERT_EQ(boxes.size(), 1u);
        const MeshInstance& i = boxes[0];
        const Transform& t = *r->transform();
        const Vector3 p = t.position(), s = t.lossyScale();
        const Quaternion q = t.rotation();
        EXPECT_NEAR(i.position[0], p.x, 1e-4f);
        EXPECT_NEAR(i.position[1], p.y, 1e-4f);
        EXPECT_NEAR(i.position[2], p.z, 1e-4f);
        EXPECT_NEAR(i.scale[0], s.x, 1e-4f);
        EXPECT_NEAR(i.scale[1], s.y, 1e-4f);
        EXPECT_NEAR(i.scale[2], s.z, 1e-4f);
        const float dot =
            i.rotation[0] * q.x + i.rotation[1] * q.y + i.rotation[2] * q.z + i.rotation[3] * q.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
    }

    World world{std::make_unique<FixedStepClock>(0.25)};
    Camera* camera = nullptr;
    SceneBatcher batcher;
    GameObject* grand = nullptr;
    GameObject* parent = nullptr;
    GameObject* other = nullptr;
    MeshRenderer* spare = nullptr;
    MeshRenderer* r = nullptr;
};

TEST(PoseCache, InstancesFollowEveryWayAnObjectCanMove) {
    const struct {
        std::string what;
        std::function<void(Rig&)> change;
    } cases[] = {
        {"grandparent moved",
         [](Rig& t) {
             t.grand->transform()->setPosition({0, 1, 2});
         }},
        {"grandparent rotated",
         [](Rig& t) {
             t.grand->transform()->setLocalEulerAngles({0, 90, 30});
         }},
        {"grandparent scaled",
         [](Rig& t) {
             t.grand->transform()->setLocalScale({2, 0.5f, 3});
         }},
        {"grandparent mirrored",
         [](Rig& t) {
             t.grand->transform()->setLocalScale({-1, 1, 1});
         }},
        {"re-parented keeping its local pose",
         [](Rig& t) { t.r->transform()->SetParent(t.other->transform(), false); }},
        {"re-parented keeping its world pose, then the new parent moved",
         [](Rig& t) {
             t.r->transform()->SetParent(t.other->transform(), true);
             t.ExpectDrawnWhereItIs();
             t.other->transform()->setPosition({0, -1, 1});
         }},
        {"re-parented, then the old parent moved",
         [](Rig& t) {
             t.r->transform()->SetParent(t.other->transform(), true);
             t.ExpectDrawnWhereItIs();
             t.grand->transform()->setPosition({0, 2, 0});
         }},
        {"grandparent moved while inactive",
         [](Rig& t) {
             t.grand->SetActive(false);
             EXPECT_EQ(t.Build().instanceCount, 0);
             t.grand->transform()->setPosition({1, 1, 1});
             t.grand->SetActive(true);
         }},
        {"own object moved while inactive",
         [](Rig& t) {
             t.r->gameObject()->SetActive(false);
             t.Build();
             t.r->transform()->setLocalPosition({0, 2, 0});
             t.r->gameObject()->SetActive(true);
         }},
        {"moved while the renderer was disabled",
         [](Rig& t) {
             t.r->setEnabled(false);
             t.Build();
             t.parent->transform()->setLocalPosition({-2, 0, 0});
             t.r->setEnabled(true);
         }},
        {"moved after another renderer left the list before it",
         [](Rig& t) {
             t.spare->gameObject()->SetActive(false);  // R takes its place in the list
             t.ExpectDrawnWhereItIs();
             t.grand->transform()->setPosition({0, -1, 0});
         }},
        {"moved while its layer was culled",
         [](Rig& t) {
             t.r->gameObject()->setLayer(5);
             EXPECT_EQ(t.Build().instanceCount, 0);
             t.grand->transform()->setPosition({1, 0, 1});
             EXPECT_EQ(t.Build().instanceCount, 0);
             t.r->gameObject()->setLayer(0);
         }},
        {"moved while the camera culled its layer",
         [](Rig& t) {
             t.camera->settings.cullingMask = 0;
             t.Build();
             t.grand->transform()->setPosition({-1, 0, 1});
             t.Build();
             t.camera->settings.cullingMask = ~(1u << 5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig t;
        t.ExpectDrawnWhereItIs();
        c.change(t);
        t.ExpectDrawnWhereItIs();
        // And again from the cache, now that nothing moved.
        t.ExpectDrawnWhereItIs();
    }
}

TEST(PoseCache, LayerChangesCullOrShowWithoutAMove) {
    Rig t;
    t.camera->settings.cullingMask = ~((1u << 9) | (1u << 5));
    EXPECT_EQ(t.Build().instanceCount, 1);
    t.r->gameObject()->setLayer(9);
    const SceneBatches& culled = t.Build();
    EXPECT_EQ(culled.instanceCount, 0);
    EXPECT_EQ(culled.culledByLayer, 2);  // with the spare
    EXPECT_EQ(culled.renderersConsidered, 2);
    // Its parent's layer is not its own.
    t.r->gameObject()->setLayer(0);
    t.parent->setLayer(9);
    EXPECT_EQ(t.Build().instanceCount, 1);
}

// Renderers of another world are listed side by side with this world's; counts and
// instances are per world.
TEST(PoseCache, ASecondWorldsRenderersAreNeitherCountedNorDrawn) {
    Rig t;
    {
        World second;
        for (int i = 0; i < 3; ++i) GameObject::Create("Elsewhere")->AddComponent<MeshRenderer>();
        World* inner = &second;
        const SceneBatches& b = t.Build();
        EXPECT_EQ(b.renderersConsidered, 2);
        EXPECT_EQ(b.instanceCount, 1);
        EXPECT_EQ(t.batcher.Build(inner, CameraView::From(*t.camera)).renderersConsidered, 3);
    }
    EXPECT_EQ(t.Build().renderersConsidered, 2);
    EXPECT_EQ(t.batcher.Build(nullptr, CameraView::From(*t.camera)).renderersConsidered, 2);
}

}  // namespace
}  // namespace Engine
