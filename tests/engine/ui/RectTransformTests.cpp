#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/camera/Camera.h"

namespace Engine::UITest {
namespace {

using RectTransformTest = UIFixture;

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-2f) << what;
    EXPECT_NEAR(r.y, y, 1e-2f) << what;
    EXPECT_NEAR(r.width, w, 1e-2f) << what;
    EXPECT_NEAR(r.height, h, 1e-2f) << what;
}

// The game's canvas: 1125 × 2436 matched on height, so one unit is height / 2436 pixels and
// the canvas is always 2436 units high. A badge pinned 40 from the right and 60 from the top
// (pivot top-right, 300 × 100) and a bottom bar stretched with 50 units of margin each side.
TEST_F(RectTransformTest, ScalerMatchesHeightAtThreeWindowSizes) {
    struct Case {
        int width, height;
        float factor, canvasWidth;
        float badgeRight, badgeTop, badgeW, badgeH;
        float barX, barY, barW, barH;
    };
    // factor = height / 2436; badge right = width − 40f, top = height − 60f; bar x = 50f,
    // y = 100f, width = width − 100f, height = 250f.
    const Case cases[] = {
        {540, 1170, 0.480296f, 1124.3077f, 520.7882f, 1141.1823f, 144.0887f, 48.0296f, 24.0148f, 48.0296f,
         491.9704f, 120.0739f},
        {1080, 2340, 0.960591f, 1124.3077f, 1041.5764f, 2282.3645f, 288.1773f, 96.0591f, 48.0296f, 96.0591f,
         983.9409f, 240.1478f},
        {1170, 540, 0.221675f, 5278.0f, 1161.1330f, 526.6995f, 66.5025f, 22.1675f, 11.0837f, 22.1675f,
         1147.8325f, 55.4187f},
    };
    Canvas* canvas = MakeCanvas("HUD", 0, true);
    RectTransform* badge = MakeRect(canvas, "Badge", {-40, -60}, {300, 100});
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    RectTransform* bar = MakeRect(canvas, "Bar", {0, 100}, {-100, 250});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};

    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->mapping().factor, c.factor, 1e-5f) << what;
        EXPECT_NEAR(canvas->size().x, c.canvasWidth, 1e-2f) << what;
        EXPECT_NEAR(canvas->size().y, 2436.0f, 1e-2f) << what;
        ExpectRect(badge->screenRect(), c.badgeRight - c.badgeW, c.badgeTop - c.badgeH, c.badgeW, c.badgeH,
                   what);
        ExpectRect(bar->screenRect(), c.barX, c.barY, c.barW, c.barH, what);
        // The bar's own numbers are in canvas units and do not depend on the pixels.
        EXPECT_NEAR(bar->size().x, c.canvasWidth - 100, 1e-2f) << what;
    }
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1000, 2000};
    scaler.matchWidthOrHeight = 0.5f;
    // Twice as wide, half as high: log2 2 × 0.5 + log2 0.5 × 0.5 = 0.
    EXPECT_NEAR(scaler.ScaleFactor({2000, 1000}), 1.0f, 1e-5f);
    scaler.matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler.ScaleFactor({2000, 1000}), 2.0f, 1e-5f);
    scaler.mode = CanvasScaleMode::ConstantPixelSize;
    scaler.constantScaleFactor = 3;
    EXPECT_NEAR(scaler.ScaleFactor({2000, 1000}), 3.0f, 1e-5f);
}

TEST_F(RectTransformTest, RectIsRelativeToThePivotAndScaleActsAboutIt) {
    Canvas* canvas = MakeCanvas("HUD");
    RectTransform* panel = MakeRect(canvas, "Panel", {270, 585}, {400, 200});
    RectTransform* child = MakeRect(panel, "Child", {0, 0}, {0, 0});
    child->StretchToParent();
    child->sizeDelta = {-20, -20};  // 10 units of margin all round

    const UIRect local = panel->rect();
    EXPECT_EQ(local, (UIRect{-200, -100, 400, 200}));
    ExpectRect(child->screenRect(), 80, 495, 380, 180, "unscaled");

    // Scaling the panel (a pop-in tween) shrinks it and its children about the panel's pivot.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->screenRect(), 170, 535, 200, 100, "panel at half scale");
    ExpectRect(child->screenRect(), 175, 540, 190, 90, "child at half scale");
    // rect() stays in the element's own units.
    EXPECT_EQ(child->rect().width, 380);
    // A screen point maps back into the child's own space.
    const Vector2 p = child->ScreenToLocalPoint({270 + 47.5f, 585});
    EXPECT_NEAR(p.x, 95, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
}

TEST_F(RectTransformTest, OutsideACanvasThereIsNoScreenRect) {
    GameObject* loose = GameObject::Create("Loose");
    RectTransform* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->screenRect().width, 0);
    EXPECT_EQ(rt->size(), (Vector2{100, 100}));
    EXPECT_EQ(rt->rootCanvas(), nullptr);
}

TEST_F(RectTransformTest, WorldCanvasFollowsItsTargetThroughTheMainCamera) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->setTag(Camera::kMainCameraTag);
    Camera* camera = camObject->AddComponent<Camera>();
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;

    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->setPosition({0, 0, 10});
    Canvas* label = MakeCanvas("Label");
    label->gameObject()->transform()->SetParent(zone->transform(), false);
    label->renderMode = CanvasRenderMode::WorldSpaceFollow;
    label->scaleFactor = 2;  // 2 px per unit
    label->GetComponent<RectTransform>()->sizeDelta = {100, 50};
    label->world.screenOffset = {0, 10};
    Button* button = MakeButton(label, "Buy", {50, 25}, {100, 50});

    // Straight ahead: the canvas pivot lands on the screen centre, raised by 10 units (20 px).
    ExpectRect(button->GetComponent<RectTransform>()->screenRect(), 170, 555, 200, 100, "ahead");
    EXPECT_EQ(ui.Raycast({270, 605}), button->gameObject());

    label->world.scaleWithDistance = true;
    label->world.referenceDistance = 20;  // at depth 10: drawn twice as large
    ExpectRect(button->GetComponent<RectTransform>()->screenRect(), 70, 525, 400, 200, "scaled by distance");
    label->world.scaleWithDistance = false;

    // Shrinking the canvas object hides the label away about its pivot.
    label->transform()->setLocalScale({0, 0, 1});
    EXPECT_EQ(button->GetComponent<RectTransform>()->screenRect().width, 0);
    label->transform()->setLocalScale({1, 1, 1});

    // Behind the camera it is neither drawn nor hit (a projection would mirror it on screen).
    zone->transform()->setPosition({0, 0, -10});
    EXPECT_FALSE(label->mapping().visible);
    EXPECT_EQ(ui.Raycast({270, 605}), nullptr);
    UIDrawList list;
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(RectTransformTest, WorldCanvasShowsOnlyOnLayersTheCameraDrawsAndShowsCanvasesOf) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->setTag(Camera::kMainCameraTag);
    Camera* camera = camObject->AddComponent<Camera>();
    Canvas* label = MakeCanvas("Label");
    label->renderMode = CanvasRenderMode::WorldSpaceFollow;
    label->gameObject()->transform()->setPosition({0, 0, 10});
    label->gameObject()->setLayer(7);
    struct Case {
        std::uint32_t culling, canvases;
        bool visible;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {~(1u << 7), 0xFFFFFFFFu, false},  // its layer is not drawn
        {0xFFFFFFFFu, ~(1u << 7), false},  // drawn, but its canvases are not
        {1u << 7, 1u << 7, true},
    };
    for (const Case& c : cases) {
        camera->settings.cullingMask = c.culling;
        camera->settings.canvasMask = c.canvases;
        EXPECT_EQ(label->mapping().visible, c.visible) << std::hex << c.culling << " " << c.canvases;
    }
}

// A label partly on screen near a side is pushed in to be drawn whole, a margin from the edge,
// even when its point has just left the screen; one wholly off screen stays where it projects
// (it belongs to something out of view), and one that fits is not moved.
TEST_F(RectTransformTest, WorldCanvasWithAMarginIsDrawnWholeWhilePartOfItIsOnScreen) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->setTag(Camera::kMainCameraTag);
    Camera* camera = camObject->AddComponent<Camera>();
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;
    Canvas* label = MakeCanvas("Label");
    label->renderMode = CanvasRenderMode::WorldSpaceFollow;
    label->GetComponent<RectTransform>()->sizeDelta = {200, 100};  // 1 px per unit
    label->world.screenMargin = 6;
    RectTransform* pill = MakeRect(label, "Pill", {100, 50}, {200, 100});

    struct Case {
        const char* what;
        Vector2 point;  // where the label's point projects (px)
        float scale;    // the canvas object's scale
        float x, y;     // the pill's bottom-left (px)
    };
    const Case cases[] = {
        {"middle", {270, 585}, 1, 170, 535},
        {"left edge", {20, 585}, 1, 6, 535},
        {"right edge", {530, 585}, 1, 334, 535},
        {"bottom corner", {5, 10}, 1, 6, 6},
        {"top", {270, 1160}, 1, 170, 1064},
        {"shrunk near the edge: only its drawn part is kept in", {40, 585}, 0.5f, 6, 560},
        {"point just off screen, pill partly on", {-30, 585}, 1, 6, 535},
        {"wholly off screen", {-130, 585}, 1, -230, 535},
    };
    for (const Case& c : cases) {
        // The point at depth 10 under the camera's projection of that pixel.
        const Vector3 at = camera->ScreenToWorldPoint({c.point.x, c.point.y, 10});
        label->transform()->setPosition(at);
        label->transform()->setLocalScale({c.scale, c.scale, 1});
        const ScreenRect r = pill->screenRect();
        EXPECT_NEAR(r.x, c.x, 0.05f) << c.what;
        EXPECT_NEAR(r.y, c.y, 0.05f) << c.what;
    }
    label->world.screenMargin = -1;
    label->transform()->setLocalScale({1, 1, 1});
    label->transform()->setPosition(camera->ScreenToWorldPoint({20, 585, 10}));
    EXPECT_NEAR(pill->screenRect().x, -80, 0.05f) << "without a margin it is cut";
}

}  // namespace
}  // namespace Engine::UITest
