/*
 * Draws small scenes through the real renderer into a hidden window, reads the pixels back and
 * checks colours at points the camera projects. A function-local static holds the window and
 * renderer, which the tests share, while the fixture gives each test a fresh world and camera and
 * puts the renderer's settings and fader back first. A test places boxes, text or canvas shapes,
 * renders, then probes the image and the renderer's stats. Without a display, a window or a
 * renderer the tests skip with the stored reason instead of failing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenFader.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemoScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

// These tests need a display (Xvfb in CI: xvfb-run -a -s "-screen 0 1280x1280x24").
// One hidden window and renderer serve the whole suite; each test has its own world.
namespace Engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Gpu {
    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer goes while the window it draws with still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Filled on each path that leaves `renderer` null, and shown by SetUp as the skip message.
    std::string skipReason;
};

// The lambda runs once, on the first call, and its outcome is kept, so a failed start is not
// retried by later tests. Each call also makes the window's context current again, so go through
// here before touching the renderer.
Gpu& SharedGpu() {
    static Gpu gpu = [] {
        Gpu g;
        if (!Window::IsDisplayAvailable()) {
            g.skipReason = "no display: DISPLAY is unset or SDL video cannot start (run under xvfb-run)";
            return g;
        }
        WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.hidden = true;
        auto window = Window::Create(ws);
        if (!window) {
            g.skipReason = "no OpenGL 3.3 window: " + window.error();
            return g;
        }
        g.window = std::move(window.value());
        auto renderer = Renderer::Create(&Window::GetProcAddress);
        if (!renderer) {
            g.skipReason = "renderer unavailable: " + renderer.error();
            // Dropping the window here leaves both pointers null, so later calls skip MakeCurrent
            // and SetUp sees only the missing renderer.
            g.window.reset();
            return g;
        }
        g.renderer = std::move(renderer.value());
        return g;
    }();
    // Other tests open and close windows of their own, each leaving another context (or none) current.
    if (gpu.window) gpu.window->MakeCurrent();
    return gpu;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gpu& gpu = SharedGpu();
        // A skip inside SetUp also keeps the test body from running, so the bodies can use
        // `renderer` and `camera` without null checks.
        if (!gpu.renderer) GTEST_SKIP() << gpu.skipReason;
        renderer = gpu.renderer.get();
        // The renderer outlives each test, so sample count, light and similar changes made by an
        // earlier test are undone here. The fader is cleared for the same reason: it was a
        // component of that test's world, which is gone by now.
        renderer->settings = RendererSettings{};
        renderer->SetScreenFader(nullptr);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->settings.pixelWidth = kWidth;
        camera->settings.pixelHeight = kHeight;
        camera->transform()->setPosition({0, 0, -10});
    }

    // Places a cube, or another shape, of one colour in the test's world. The renderer is returned
    // so that the caller can scale it through its transform or swap its material later.
    MeshRenderer* Box(Vector3 at, Color color, bool unlit, int layer = 0,
                      PrimitiveShape shape = PrimitiveShape::Box) {
        GameObject* go = GameObject::Create("Box");
        go->setLayer(layer);
        go->transform()->setPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->material = Material::Create("m", color, unlit);
        return r;
    }

    // Draws unconditionally and reads the result back. A failed read is recorded as a test failure
    // but does not stop the test; the caller then gets an empty image, which is why the probe test
    // asserts the size before looking at pixels.
    Image Render(const Canvas2D* canvas = nullptr) {
        renderer->RenderFrame(world, *camera, canvas);
        auto image = renderer->ReadPixels();
        EXPECT_TRUE(image.ok()) << (image.ok() ? "" : image.error());
        return image.ok() ? image.value() : Image{};
    }

    /// The pixel under a world point, by the camera's own projection.
    static Color At(const Image& image, const Camera& cam, Vector3 world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        // Screen points count y upwards while image rows count downwards, hence the flip: in a
        // 480-row image, y = 240 becomes row 480 - 1 - 240 = 239.
        return image.ColorAt(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }

    // Compares each channel on the 0 to 1 scale, so a tolerance of 2.5f / 255 allows two and a
    // half steps of an 8-bit channel. Alpha is not compared.
    static void ExpectColor(Color actual, Color expected, float tolerance, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    }

    // Each frame advances exactly 0.25 seconds, so the fade tests can count on four frames per
    // second whatever the machine's speed.
    World world{std::make_unique<FixedStepClock>(0.25)};
    // Borrowed from the shared Gpu, not owned; it stays null when the test is skipped.
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// The parameter is the MSAA sample count.
class ProbeColours : public ScreenshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProbeColours, UnlitBoxesShowTheirColourWhereTheCameraProjectsThem) {
    // Has to come after SetUp, which resets the settings to their defaults.
    renderer->settings.msaaSamples = GetParam();
    const struct {
        Vector3 at;
        Color color;
    } boxes[] = {{{-2.5f, 1.5f, 0}, {0.9f, 0.1f, 0.1f}},
                 {{0, 0, 0}, {0.1f, 0.8f, 0.2f}},
                 {{2.5f, -1.5f, 0}, {0.2f, 0.3f, 0.9f}}};
    for (const auto& b : boxes) Box(b.at, b.color, true);
    const Image image = Render();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Some slack is needed because 8-bit channels cannot hold these colours exactly: 0.9 is 229.5
    // of 255.
    for (const auto& b : boxes) ExpectColor(At(image, *camera, b.at), b.color, 2.5f / 255.0f, "box centre");
    // Between the boxes the sky shows.
    ExpectColor(At(image, *camera, {-2.5f, -2.5f, 0}), renderer->settings.clearColor, 2.5f / 255.0f,
                "background");

    // One file per sample count: ctest runs the two cases side by side.
    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) /
                                      ("halcyra_probe_" + std::to_string(GetParam()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(png).ok());
    auto reloaded = Image::Load(png);
    ASSERT_TRUE(reloaded.ok()) << reloaded.error();
    // PNG is lossless, so the reloaded bytes must equal the read-back ones exactly, without a
    // tolerance.
    EXPECT_EQ(reloaded.value().rgba, image.rgba);
}

// Runs the test without multisampling and with four samples; the generator names the cases
// Samples0 and Samples4.
INSTANTIATE_TEST_SUITE_P(Msaa, ProbeColours, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Samples" + std::to_string(p.param);
                         });

TEST_F(ScreenshotTest, LightShadesFacesDifferentlyButKeepsTheHue) {
    camera->transform()->setPosition({4, 5, -8});
    camera->transform()->LookAt({0, 0, 0});
    // Scaled to 2, the cube reaches from -1 to 1 on each axis, so the three probes below are the
    // centres of its top, front and right faces. The camera stands above, in front and to the
    // right, and sees all three.
    Box({0, 0, 0}, {0.9f, 0.2f, 0.2f}, false)->transform()->setLocalScale({2, 2, 2});
    const Image image = Render();
    const Color top = At(image, *camera, {0, 1.0f, 0});
    const Color front = At(image, *camera, {0, 0, -1.0f});
    const Color side = At(image, *camera, {1.0f, 0, 0});
    for (Color c : {top, front, side}) {
        EXPECT_GT(c.r, c.g + 0.3f);
        // Green and blue are both 0.2 in the material, so shading may darken or brighten them but
        // must keep them close together.
        EXPECT_NEAR(c.g, c.b, 0.08f);
    }
    // Three visible faces, three brightness levels: the facets read.
    EXPECT_GT(std::fabs(top.r - front.r) + std::fabs(front.r - side.r) + std::fabs(top.r - side.r), 0.1f);
}

TEST_F(ScreenshotTest, OnlyShownStoreysAndSharedLayersAreDrawn) {
    // Current storey 2: layers 0..5, storey 2 (layer 8) and storey 1 (layer 7).
    camera->settings.cullingMask = 0x3Fu | (1u << 8) | (1u << 7);
    const struct {
        int layer;
        bool drawn;
    } cases[] = {{0, true}, {5, true}, {6, false}, {7, true}, {8, true}, {9, false}, {31, false}};
    // The seven boxes sit one unit apart from x = -3 to 3; at 0.8 wide they leave gaps of 0.2, so
    // no probe lands on a neighbour.
    float x = -3.0f;
    std::vector<std::pair<Vector3, bool>> probes;
    for (const auto& c : cases) {
        const Vector3 at{x, 0, 0};
        Box(at, {1, 1, 0}, true, c.layer)->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
        probes.emplace_back(at, c.drawn);
        x += 1.0f;
    }
    const Image image = Render();
    // `probes` was filled in the order of `cases`, so the same index names the layer in the
    // message.
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Color c = At(image, *camera, probes[i].first);
        const bool yellow = c.r > 0.95f && c.g > 0.95f && c.b < 0.05f;
        EXPECT_EQ(yellow, probes[i].second) << "layer " << cases[i].layer;
    }
    // Layers 6, 9 and 31 are missing from the mask; 0, 5, 7 and 8 are in it. This catches boxes
    // that are absent for some reason other than culling.
    EXPECT_EQ(renderer->stats().culledByLayer, 3);
    EXPECT_EQ(renderer->stats().meshInstances, 4);
}

TEST_F(ScreenshotTest, CanvasDrawsOverTheSceneAndTheFaderCoversEverything) {
    Box({0, 0, 0}, {0.1f, 0.8f, 0.2f}, true);
    Canvas2D canvas;
    canvas.Begin(kWidth, kHeight);
    canvas.DrawRect({10, 10, 60, 40}, {1, 0, 1, 1});
    canvas.DrawRect({kWidth / 2.0f - 10, kHeight / 2.0f - 10, 20, 20}, {0, 0, 1, 1});  // over the box
    // The clip covers x 200 to 220 and y 10 to 30, while the rectangle covers x 190 to 250 and y 0
    // to 60. The probes at (210, 20) and (230, 20) are both inside the rectangle, but only the
    // first is inside the clip.
    canvas.PushClip({200, 10, 20, 20});
    canvas.DrawRoundedRect({190, 0, 60, 60}, 8, {1, 0.5f, 0, 1});  // crosses the clip: scissored
    canvas.PopClip();
    Image image = Render(&canvas);
    ExpectColor(image.ColorAt(40, 30), {1, 0, 1}, 1.5f / 255, "canvas rect");
    ExpectColor(image.ColorAt(kWidth / 2, kHeight / 2), {0, 0, 1}, 1.5f / 255, "canvas over box");
    ExpectColor(image.ColorAt(210, 20), {1, 0.5f, 0}, 1.5f / 255, "inside clip");
    ExpectColor(image.ColorAt(230, 20), renderer->settings.clearColor, 1.5f / 255, "scissored away");

    auto* fader = GameObject::Create("Fader")->AddComponent<ScreenFader>();
    fader->fadeTime = 1.0f;
    fader->color = Color::Black();
    renderer->SetScreenFader(fader);
    fader->Fade({});
    // Two frames of 0.25 seconds are half of the one-second fade, so black at half strength leaves
    // the sky at half its brightness.
    world.RunFrames(2);  // half covered
    image = Render(&canvas);
    EXPECT_TRUE(renderer->stats().faderDrawn);
    const Color sky = renderer->settings.clearColor;
    ExpectColor(image.ColorAt(5, kHeight - 5), {sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f}, 2.5f / 255,
                "half fade");
    world.RunFrames(2);  // full cover, held
    ASSERT_FLOAT_EQ(fader->coverage(), 1.0f);
    image = Render(&canvas);
    // One probe each on the canvas rectangle, the canvas over the box, and bare sky: the fader
    // must cover the interface as well as the scene.
    for (auto [x, y] : {std::pair{40, 30}, std::pair{kWidth / 2, kHeight / 2}, std::pair{3, 3}})
        ExpectColor(image.ColorAt(x, y), {0, 0, 0}, 1.0f / 255, "fully faded");
}

// A frame is kept only while everything it draws stays the same: each change below, one at a
// time, draws a new frame, and the frame after it, unchanged, is kept.
TEST_F(ScreenshotTest, AnUnchangedFrameIsKeptAndAnyChangeDrawsAgain) {
    MeshRenderer* box = Box({0, 0, 0}, {0.1f, 0.8f, 0.2f}, true);
    MeshRenderer* other = Box({2, 2, 0}, {0.9f, 0.2f, 0.2f}, true);
    auto texture = Texture::Create(1, 1, TextureFormat::Rgba8, {255, 255, 255, 255});
    auto* fader = GameObject::Create("Fader")->AddComponent<ScreenFader>();
    fader->fadeTime = 1.0f;
    renderer->SetScreenFader(fader);
    Color panel{1, 0, 1, 1};
    // Builds a new canvas on every call, so a frame can only count as unchanged by what was drawn,
    // not by the canvas object's address. `panel` and `texture` are captured by reference, so the
    // cases below change what the next call draws.
    const auto canvas = [&] {
        auto c = std::make_unique<Canvas2D>();
        c->Begin(kWidth, kHeight);
        c->DrawRect({10, 10, 60, 40}, panel);
        c->DrawImage(texture, {100, 10, 20, 20});
        return c;
    };
    // The cases run in order on one scene and are not undone, so each is compared with the frame
    // left by the case before it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"an object moves",
         [&] {
             box->transform()->setPosition({0.5f, 0, 0});
         }},
        {"an object turns", [&] { box->transform()->setRotation(Quaternion::Euler(0, 20, 0)); }},
        {"a colour changes",
         [&] {
             box->material = Material::Create("m2", {0.2f, 0.2f, 0.9f}, true);
         }},
        {"an object hides", [&] { other->gameObject()->SetActive(false); }},
        {"the camera moves",
         [&] {
             camera->transform()->setPosition({0, 0.1f, -10});
         }},
        {"the target is resized", [&] { camera->settings.pixelWidth = kWidth - 2; }},
        {"the light changes", [&] { renderer->settings.light.intensity = 0.9f; }},
        {"the interface changes",
         [&] {
             panel = {0, 1, 1, 1};
         }},
        {"a texture's pixels change",
         [&] {
             // The texture object stays the same and only its contents change, so comparing
             // texture pointers alone would miss this.
             texture->SetPixels({0, 0, 0, 255});
         }},
        {"the fader covers",
         [&] {
             fader->Fade({});
             // One frame takes the fade a quarter of the way. The world is not stepped again
             // afterwards, so coverage holds still and the following frame can be kept.
             world.RunFrames(1);
         }},
    };
    EXPECT_TRUE(renderer->RenderFrameIfChanged(world, *camera, canvas().get())) << "the first frame";
    EXPECT_FALSE(renderer->RenderFrameIfChanged(world, *camera, canvas().get())) << "nothing changed";
    EXPECT_TRUE(renderer->stats().unchanged);
    for (const auto& c : cases) {
        c.apply();
        EXPECT_TRUE(renderer->RenderFrameIfChanged(world, *camera, canvas().get())) << c.change;
        EXPECT_FALSE(renderer->RenderFrameIfChanged(world, *camera, canvas().get()))
            << "then kept: " << c.change;
    }
    // A kept frame is still the one the target holds, and RenderFrame always draws.
    renderer->RenderFrame(world, *camera, canvas().get());
    // The content is the same as in the last kept frame, yet this call must draw; the check after
    // it shows that a forced draw still serves as the base for the next comparison.
    EXPECT_FALSE(renderer->stats().unchanged);
    EXPECT_FALSE(renderer->RenderFrameIfChanged(world, *camera, canvas().get()));
}

TEST_F(ScreenshotTest, WorldTextFacesItsForwardAndIsHiddenFromBehind) {
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    // The wall is 0.2 thick around z = 1, so it spans 0.9 to 1.1. The sign at 0.8 is just in front
    // of it for the camera, and at 1.3, later on, just behind it.
    Box({0, 0, 1}, {0.1f, 0.1f, 0.1f}, true)->transform()->setLocalScale({8, 4, 0.2f});
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->setPosition({0, 0, 0.8f});
    sign->transform()->setForward(Vector3::Back());  // towards the camera at z = -10
    auto* text = sign->AddComponent<WorldText>();
    text->text = "HOTEL";
    text->size = 1.5f;
    text->color = {1, 1, 1, 1};
    Image image = Render();
    // Counts near-white pixels; the wall's 0.1 grey is about 26 of 255, far below the cut of 240,
    // so it adds nothing.
    auto whitePixels = [&](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y).r > 240 && img.At(x, y).g > 240) ++n;
        return n;
    };
    const int shown = whitePixels(image);
    EXPECT_GT(shown, 200);
    EXPECT_GT(renderer->stats().worldTextGlyphs, 4);
    // Its reading direction: the 'H' (first letter) is on the viewer's left.
    const Vector3 left = camera->WorldToScreenPoint(sign->transform()->position() + Vector3{-1.5f, 0, 0});
    const Vector3 right = camera->WorldToScreenPoint(sign->transform()->position() + Vector3{1.5f, 0, 0});
    EXPECT_LT(left.x, right.x);

    // Behind the wall the text is occluded by it.
    sign->transform()->setPosition({0, 0, 1.3f});
    image = Render();
    EXPECT_EQ(whitePixels(image), 0);
}

TEST_F(ScreenshotTest, DemoSceneRendersAFullPicture) {
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    Camera* demoCamera = RenderDemoScene(world);
    ASSERT_NE(demoCamera, nullptr);
    world.Step();
    Canvas2D canvas;
    canvas.Begin(540, 1170);
    canvas.DrawRoundedRect({20, 40, 220, 70}, 20, {1, 1, 1, 0.9f});
    canvas.DrawText(
        *Font::DefaultBold(), "$1.25K", {130, 75},
        TextStyle{40, {0.15f, 0.2f, 0.3f, 1}, HorizontalAlignment::Center, VerticalAlignment::Middle});
    renderer->RenderFrame(world, *demoCamera, &canvas);
    auto image = renderer->ReadPixels();
    ASSERT_TRUE(image.ok());
    // Not blank: a good share of the picture differs from the sky.
    const Color sky = renderer->settings.clearColor;
    int scene = 0;
    for (int y = 0; y < image.value().height; y += 4)
        for (int x = 0; x < image.value().width; x += 4) {
            const Color c = image.value().ColorAt(x, y);
            // Sums the differences of the three channels; 0.05 is about 13 steps of 255 in total,
            // so slight rounding does not count as scene.
            if (std::fabs(c.r - sky.r) + std::fabs(c.g - sky.g) + std::fabs(c.b - sky.b) > 0.05f) ++scene;
        }
    // Every fourth pixel is sampled in both directions, so for a 540 by 1170 picture the bound is
    // 135 * 292 / 5 = 7884, about a fifth of the samples.
    EXPECT_GT(scene, (540 / 4) * (1170 / 4) / 5);
    EXPECT_LE(renderer->stats().drawCalls, 16);
    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "halcyra_demo.png";
    EXPECT_TRUE(renderer->SaveScreenshot(png).ok());
}

}  // namespace
}  // namespace Engine
