/*
 * Fills a small world with renderers or world text, runs the batcher over it through a camera
 * view, and checks the batches, instances and cull counts that come out. The fixture owns the
 * world, camera, batcher and two shared materials, so a test only adds objects and calls Build.
 * Build takes a new view from the camera each time, which lets a test change the camera, a
 * material or an object and see the effect in the next result. Most checks find their batch by
 * shape, transparency and mirroring rather than by its place in the list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

class SceneBatcherTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the world already exists when
    // GameObject::Create, which is given no world, makes the camera. The camera sits at z = -10
    // and looks along +z, so objects near the origin are in view.
    SceneBatcherTest() {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->settings.pixelWidth = 540;
        camera->settings.pixelHeight = 1170;
        camera->transform()->setPosition({0, 0, -10});
    }

    // The position is local to the parent and is a world position only when there is none. A null
    // material is allowed and is passed on as it is.
    MeshRenderer* Add(PrimitiveShape shape, Vector3 at, const MaterialHandle& material,
                      Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("R", parent);
        go->transform()->setLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->material = material;
        return r;
    }

    const SceneBatches& Build() { return batcher.Build(&world, CameraView::From(*camera)); }

    // Returns a reference into the given batches, so use it before they change. ADD_FAILURE does
    // not leave the function, hence the first batch as a fallback; the test is marked failed but
    // runs on, and the list must not be empty.
    static const MeshBatch& Slot(const SceneBatches& b, PrimitiveShape shape, bool transparent = false,
                                 bool mirrored = false) {
        for (const MeshBatch& m : b.meshBatches)
            if (m.shape == shape && m.transparent == transparent && m.mirrored == mirrored) return m;
        ADD_FAILURE() << "no slot";
        return b.meshBatches.front();
    }

    // The list can hold slots without instances, so its size is not the number of batches that
    // draw something.
    static int NonEmpty(const SceneBatches& b) {
        int n = 0;
        for (const MeshBatch& m : b.meshBatches) n += m.instances.empty() ? 0 : 1;
        return n;
    }

    World world{std::make_unique<FixedStepClock>(0.25)};
    Camera* camera = nullptr;
    SceneBatcher batcher;
    MaterialHandle red = Material::Create("red", {1, 0, 0});
    MaterialHandle blue = Material::Create("blue", {0, 0, 1});
};

TEST_F(SceneBatcherTest, OneBatchPerShapeWhateverTheMaterials) {
    Add(PrimitiveShape::Box, {0, 0, 0}, red);
    Add(PrimitiveShape::Box, {1, 0, 0}, blue);
    Add(PrimitiveShape::Box, {2, 0, 0}, nullptr);
    Add(PrimitiveShape::Sphere, {0, 1, 0}, red);
    Add(PrimitiveShape::Sphere, {0, 2, 0}, blue);
    // Three boxes and two spheres in three looks still fill just two batches. Instances keep the
    // order in which the boxes were added, which the indexed checks below rely on.
    const SceneBatches& b = Build();
    EXPECT_EQ(NonEmpty(b), 2);
    EXPECT_EQ(b.instanceCount, 5);
    const MeshBatch& boxes = Slot(b, PrimitiveShape::Box);
    ASSERT_EQ(boxes.instances.size(), 3u);
    // Colours travel per instance; a missing material draws lit white.
    EXPECT_EQ(boxes.instances[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(boxes.instances[1].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(boxes.instances[2].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(boxes.instances[2].lit, 1.0f);
}

TEST_F(SceneBatcherTest, ColourOverrideIsPerRendererAndMaterialSwapsShowNextFrame) {
    MeshRenderer* a = Add(PrimitiveShape::Box, {0, 0, 0}, red);
    MeshRenderer* b = Add(PrimitiveShape::Box, {1, 0, 0}, red);
    // The override belongs to this renderer alone; both boxes go on sharing the red material.
    b->colorOverride = Color{0, 1, 0, 1};
    const MaterialHandle grey = Material::Create("grey", {0.5f, 0.5f, 0.5f});
    grey->unlit = true;
    grey->emission = {0.2f, 0, 0, 1};
    EXPECT_EQ(Slot(Build(), PrimitiveShape::Box).instances[1].color, (Color32{0, 255, 0, 255}));

    // A locked thing shows the grey material; restoring the stored one brings it back.
    const MaterialHandle stored = a->material;
    a->material = grey;
    // Copied by value, so the checks hold whatever a later Build does to the list.
    const MeshInstance locked = Slot(Build(), PrimitiveShape::Box).instances[0];
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(locked.color, (Color32{128, 128, 128, 255}));
    EXPECT_EQ(locked.lit, 0.0f);
    // Emission is packed to bytes too: 0.2 * 255 = 51.
    EXPECT_EQ(locked.emission.r, 51);
    a->material = stored;
    EXPECT_EQ(Slot(Build(), PrimitiveShape::Box).instances[0].color, (Color32{255, 0, 0, 255}));
    // Editing the shared material recolours every renderer that has no override.
    red->baseColor = {1, 1, 0, 1};
    const SceneBatches& after = Build();
    EXPECT_EQ(Slot(after, PrimitiveShape::Box).instances[0].color, (Color32{255, 255, 0, 255}));
    EXPECT_EQ(Slot(after, PrimitiveShape::Box).instances[1].color, (Color32{0, 255, 0, 255}));
}

TEST_F(SceneBatcherTest, StoreyLayersOutsideTheMaskAreCulled) {
    // Current storey 3: shared layers 0..5, storey 3 (layer 9) and storey 2 (layer 8).
    camera->settings.cullingMask = 0x3Fu | (1u << 9) | (1u << 8);
    const struct {
        int layer;
        bool drawn;
    } cases[] = {{0, true}, {3, true}, {5, true},   {6, false}, {7, false},
                 {8, true}, {9, true}, {10, false}, {31, false}};
    int expected = 0;
    for (const auto& c : cases) {
        // Every box sits at the origin in plain view, so the layer is the only thing that can drop
        // it.
        Add(PrimitiveShape::Box, {0, 0, 0}, red)->gameObject()->setLayer(c.layer);
        expected += c.drawn ? 1 : 0;
    }
    const SceneBatches& b = Build();
    EXPECT_EQ(b.instanceCount, expected);
    EXPECT_EQ(b.culledByLayer, static_cast<int>(std::size(cases)) - expected);
}

TEST_F(SceneBatcherTest, OnlyEnabledRenderersOfActiveLiveObjectsAreDrawn) {
    GameObject* parent = GameObject::Create("Parent");
    MeshRenderer* child = Add(PrimitiveShape::Box, {0, 0, 0}, red, parent->transform());
    MeshRenderer* disabled = Add(PrimitiveShape::Box, {0, 0, 0}, red);
    disabled->setEnabled(false);
    // The template carries an enabled renderer, so nothing but being a template keeps it out of
    // the count.
    GameObject* tmpl = world.CreateTemplate("Template");
    tmpl->AddComponent<MeshRenderer>();
    EXPECT_EQ(Build().instanceCount, 1);

    // The child's own active flag is not touched; it vanishes because an ancestor is inactive.
    parent->SetActive(false);
    EXPECT_EQ(Build().instanceCount, 0);
    parent->SetActive(true);
    disabled->setEnabled(true);
    // The child is back and the second box is now enabled: 1 + 1.
    EXPECT_EQ(Build().instanceCount, 2);

    // A copy of the template is live and drawn; the template itself never is.
    world.Instantiate(*tmpl);
    EXPECT_EQ(Build().instanceCount, 3);

    world.Destroy(child->gameObject());
    // A step runs before counting, so the result does not depend on whether Destroy acts at once
    // or at the end of a frame. Left are the formerly disabled box and the template's copy.
    world.Step();
    EXPECT_EQ(Build().instanceCount, 2);
}

TEST_F(SceneBatcherTest, InstancePoseIsTheTransformsWorldPose) {
    // Rotations and uneven scales on several levels make the order of composition matter; with
    // plain offsets a wrong order could give the same pose.
    GameObject* root = GameObject::Create("Root");
    root->transform()->setPosition({1, 2, 3});
    root->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    root->transform()->setLocalScale({2, 1, 0.5f});
    GameObject* mid = GameObject::Create("Mid", root->transform());
    mid->transform()->setLocalPosition({1, 0, 2});
    mid->transform()->setLocalRotation(Quaternion::Euler(30, 0, 10));
    MeshRenderer* leaf = Add(PrimitiveShape::Cylinder, {0.5f, 1, -1}, red, mid->transform());
    leaf->transform()->setLocalScale({1, 3, 1});
    Add(PrimitiveShape::Cylinder, {0, 0, 0}, red, mid->transform());  // shares the parent pose memo

    const SceneBatches& b = Build();
    const MeshBatch& cyl = Slot(b, PrimitiveShape::Cylinder);
    ASSERT_EQ(cyl.instances.size(), 2u);
    // The leaf was added before its sibling, so it is the first instance.
    const MeshInstance& i = cyl.instances[0];
    const Transform& t = *leaf->transform();
    EXPECT_NEAR(i.position[0], t.position().x, 1e-4f);
    EXPECT_NEAR(i.position[1], t.position().y, 1e-4f);
    EXPECT_NEAR(i.position[2], t.position().z, 1e-4f);
    // q and -q are the same rotation, so the absolute dot product is compared with 1 instead of
    // the components one by one.
    EXPECT_NEAR(std::fabs(Quaternion::Dot({i.rotation[0], i.rotation[1], i.rotation[2], i.rotation[3]},
                                          t.rotation())),
                1.0f, 1e-5f);
    EXPECT_NEAR(i.scale[0], t.lossyScale().x, 1e-5f);
    EXPECT_NEAR(i.scale[1], t.lossyScale().y, 1e-5f);
    EXPECT_NEAR(i.scale[2], t.lossyScale().z, 1e-5f);
}

TEST_F(SceneBatcherTest, BlendedAndMirroredInstancesGetTheirOwnBatches) {
    const MaterialHandle glass = Material::Create("glass", {1, 1, 1, 0.5f});
    // Added at z = 0, 20, 5, so neither the order of adding nor its reverse is the expected one.
    // From the camera at z = -10 the distances are 10, 30 and 15, which sorts to 20, 5, 0.
    Add(PrimitiveShape::Box, {0, 0, 0}, glass);
    Add(PrimitiveShape::Box, {0, 0, 20}, glass);
    Add(PrimitiveShape::Box, {0, 0, 5}, glass);
    // The product of the scale's signs decides: -1 * 1 * 1 is negative and flips the winding,
    // while -1 * -1 * 1 below is positive and leaves the box with the ordinary ones.
    Add(PrimitiveShape::Box, {0, 0, 0}, red)->transform()->setLocalScale({-1, 1, 1});
    Add(PrimitiveShape::Box, {0, 0, 0}, red)->transform()->setLocalScale({-1, -1, 1});  // even: not mirrored
    const SceneBatches& b = Build();
    const MeshBatch& blended = Slot(b, PrimitiveShape::Box, true);
    ASSERT_EQ(blended.instances.size(), 3u);
    // Far to near, so nearer glass blends over farther glass.
    EXPECT_EQ(blended.instances[0].position[2], 20.0f);
    EXPECT_EQ(blended.instances[1].position[2], 5.0f);
    EXPECT_EQ(blended.instances[2].position[2], 0.0f);
    EXPECT_EQ(Slot(b, PrimitiveShape::Box, false, true).instances.size(), 1u);
    EXPECT_EQ(Slot(b, PrimitiveShape::Box, false, false).instances.size(), 1u);
    // Opaque slots come before blended ones in draw order.
    bool seenTransparent = false;
    // Once a blended batch has been seen no opaque one may follow, and slots without instances
    // must keep to this as well.
    for (const MeshBatch& m : b.meshBatches) {
        if (m.transparent) seenTransparent = true;
        EXPECT_FALSE(seenTransparent && !m.transparent);
    }
}

TEST_F(SceneBatcherTest, FrustumCullsWhatTheCameraCannotSee) {
    // The camera is at z = -10, so the far plane lies at z = 90. The box at z = 95 with size 20
    // spans 85 to 105 and crosses it; the one at x = 8 with width 14 spans 1 to 15. A test of
    // centres alone would wrongly drop both.
    camera->settings.farClipPlane = 100;
    const struct {
        Vector3 at;
        Vector3 scale;
        bool drawn;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, true},     {{0, 0, -20}, {1, 1, 1}, false},  // behind the camera
        {{0, 0, 200}, {1, 1, 1}, false},                                    // beyond the far plane
        {{60, 0, 0}, {1, 1, 1}, false},                                     // far off to the side
        {{8, 0, 0}, {14, 1, 1}, true},     // its centre is off screen, its left end is not
        {{0, 0, 95}, {20, 20, 20}, true},  // straddles the far plane
    };
    int expected = 0;
    for (const auto& c : cases) {
        Add(PrimitiveShape::Box, c.at, red)->transform()->setLocalScale(c.scale);
        expected += c.drawn ? 1 : 0;
    }
    const SceneBatches& b = Build();
    EXPECT_EQ(b.instanceCount, expected);
    // Three of the six boxes are culled, and the counter must account for each of them.
    EXPECT_EQ(b.culledByFrustum, static_cast<int>(std::size(cases)) - expected);
}

TEST_F(SceneBatcherTest, ViewProjectionAgreesWithTheCamerasOwnProjection) {
    camera->transform()->setPosition({3, 8, -6});
    camera->transform()->LookAt({0, 0, 2});
    camera->settings.fieldOfView = 50;
    float m[16];
    // The matrix is column-major: the x row is m[0], m[4], m[8], m[12], and the translation sits
    // in the last four floats.
    CameraView::From(*camera).ViewProjection(m);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{2, 1, 5}, Vector3{-4, 3, 10}, Vector3{1, -2, 1}}) {
        const float clip[4] = {
            m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
        const Vector3 v = camera->WorldToViewportPoint(p);
        // Dividing by w gives -1 to 1, and halving plus 0.5 maps that to the viewport's 0 to 1;
        // the view's centre goes from 0 to 0.5.
        EXPECT_NEAR(clip[0] / clip[3] * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(clip[1] / clip[3] * 0.5f + 0.5f, v.y, 1e-4f);
        EXPECT_NEAR(clip[3], v.z, 1e-3f);  // w is the depth along the view
        // Points between the near and far planes land inside -1 to 1 in depth, the OpenGL clip
        // range.
        EXPECT_GT(clip[2] / clip[3], -1.0f);
        EXPECT_LT(clip[2] / clip[3], 1.0f);
    }
}

TEST_F(SceneBatcherTest, WorldTextReadsLeftToRightForAViewerItFaces) {
    GameObject* go = GameObject::Create("Sign");
    go->transform()->setPosition({0, 0, 5});
    go->transform()->setForward(Vector3::Back());  // faces the camera at z = -10
    auto* text = go->AddComponent<WorldText>();
    text->text = "AB";
    if (!text->EffectiveFont()) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    const SceneBatches& b = Build();
    ASSERT_EQ(b.textBatches.size(), 1u);
    ASSERT_EQ(b.textGlyphs, 2);
    const auto& v = b.textBatches[0].vertices;
    // Four vertices per glyph: 0 to 3 belong to 'A' and 4 to 7 to 'B'. Within a glyph, vertex 0 is
    // on the top edge and vertex 2 on the bottom.
    ASSERT_EQ(v.size(), 8u);
    // 'A' lies left of 'B' on screen (camera right is +x); top of the glyphs is up.
    EXPECT_LT(v[0].x, v[4].x);
    EXPECT_GT(v[0].y, v[2].y);
    for (const TextVertex& t : v) EXPECT_NEAR(t.z, 5.0f, 1e-5f);

    // Turned away, it reads mirrored to this camera; facing the camera fixes that.
    go->transform()->setForward(Vector3::Forward());
    // Each side of the comparison runs its own Build, so no reference from an earlier build is
    // used here.
    EXPECT_GT(Build().textBatches[0].vertices[0].x, Build().textBatches[0].vertices[4].x);
    text->faceCamera = true;
    EXPECT_LT(Build().textBatches[0].vertices[0].x, Build().textBatches[0].vertices[4].x);

    // Text obeys the camera's layer mask just as meshes do.
    go->setLayer(12);
    camera->SetLayerVisible(12, false);
    EXPECT_EQ(Build().textGlyphs, 0);
}

}  // namespace
}  // namespace Engine
