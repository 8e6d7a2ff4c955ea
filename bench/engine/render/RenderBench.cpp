/*
 * Times drawing at three depths: collecting a hotel's renderers and room numbers into instance
 * lists, recording a HUD frame into a 2D canvas, and rendering whole frames through GL. Hotel
 * builds the scene once and Aim picks how much of it the camera sees, so one scene gives both a
 * worst case and a typical view. The first two depths use neither window nor renderer, while the
 * frame benchmark creates the window, then the renderer, then the scene. A benchmark that lacks
 * its font or display reports a skip instead of a time.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

constexpr int kStoreys = 26;
constexpr int kRoomsPerStorey = 24;
constexpr int kBoxesPerRoom = 32;  // 26 × 24 × 32 = 19,968 boxes, plus one slab per storey

// A hotel-sized scene: storey roots on their storey layers, rooms under them, boxes
// (walls, furniture) under the rooms, a few shared materials and a number per room.
struct Hotel {
    World world{std::make_unique<FixedStepClock>(1.0 / 60.0)};
    Camera* camera = nullptr;
    // Counts slabs as well as boxes: 19,968 + 26 = 19,994. Room number plates are not included.
    int boxes = 0;

    explicit Hotel(bool withTexts) {
        const MaterialHandle materials[4] = {
            Material::Create("wall", {0.95f, 0.92f, 0.86f}), Material::Create("wood", {0.75f, 0.5f, 0.3f}),
            Material::Create("teal", {0.2f, 0.7f, 0.7f}), Material::Create("grey", {0.6f, 0.6f, 0.62f})};
        for (int s = 0; s < kStoreys; ++s) {
            GameObject* storey = GameObject::Create("Storey");
            // Storeys 0 to 25 take layers 6 to 31, the last bits of the 32-bit culling mask. A
            // 27th storey would not fit, and Aim relies on the same offset of 6.
            storey->setLayer(s + 6);
            storey->transform()->setPosition({0, 3.0f * static_cast<float>(s), 0});
            // The slab is a child with its own scale; scaling the storey object itself would
            // stretch the rooms below it too.
            auto* slab = GameObject::Create("Slab", storey->transform());
            slab->setLayer(s + 6);
            slab->transform()->setLocalScale({60, 0.2f, 20});
            slab->AddComponent<MeshRenderer>()->material = materials[0];
            ++boxes;
            for (int r = 0; r < kRoomsPerStorey; ++r) {
                GameObject* room = GameObject::Create("Room", storey->transform());
                room->setLayer(s + 6);
                // Two rows of 12 rooms: x runs from -28 to 27 in steps of 5, inside the 60-wide
                // slab, and the row at z = 5 is turned to face the other way.
                room->transform()->setLocalPosition(
                    {-28.0f + 5.0f * static_cast<float>(r % 12), 0, r < 12 ? -5.0f : 5.0f});
                room->transform()->setLocalRotation(Quaternion::Euler(0, r < 12 ? 0.0f : 180.0f, 0));
                for (int b = 0; b < kBoxesPerRoom; ++b) {
                    GameObject* box = GameObject::Create("Box", room->transform());
                    box->setLayer(s + 6);
                    // A 4 × 4 grid in two layers of 16. Box 21, for example, gets x = 1 - 1.5 =
                    // -0.5, y = 0.5 + 1 = 1.5 and z = (5 % 4) - 1.5 = -0.5.
                    box->transform()->setLocalPosition({static_cast<float>(b % 4) - 1.5f,
                                                        0.5f + static_cast<float>(b / 16),
                                                        static_cast<float>((b / 4) % 4) - 1.5f});
                    box->transform()->setLocalScale({0.8f, 0.8f + 0.05f * static_cast<float>(b % 3), 0.8f});
                    auto* mr = box->AddComponent<MeshRenderer>();
                    mr->material = materials[b % 4];
                    // Boxes 0, 7, 14, 21 and 28 of each room carry their own colour, so the
                    // batcher also meets renderers that share a material but differ in colour.
                    if (b % 7 == 0) mr->colorOverride = Color{0.9f, 0.4f, 0.3f, 1};
                    ++boxes;
                }
                if (withTexts) {
                    GameObject* plate = GameObject::Create("Plate", room->transform());
                    plate->setLayer(s + 6);
                    plate->transform()->setLocalPosition({0, 2.2f, -2.1f});
                    plate->transform()->setForward(Vector3::Back());
                    auto* t = plate->AddComponent<WorldText>();
                    // Storey 12, room 5 reads "1205"; the numbers differ from room to room, so no
                    // two plates share a text.
                    t->text = std::to_string(s * 100 + r);
                    t->size = 0.5f;
                }
            }
        }
        GameObject* cam = GameObject::Create("Camera");
        cam->setTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
        // The far view stands 160 units in front of the hotel, so 400 keeps the whole building
        // inside the clip range.
        camera->settings.farClipPlane = 400;
    }

    /// 0: everything visible from far away; 1: the game's view of storey 12 and 11.
    void Aim(int view) {
        if (view == 0) {
            camera->transform()->setPosition({0, 40, -160});
            camera->transform()->LookAt({0, 38, 0});
            camera->settings.cullingMask = 0xFFFFFFFFu;
        } else {
            camera->transform()->setPosition({0, 3.0f * 12 + 18, -22});
            camera->transform()->LookAt({0, 3.0f * 12, 0});
            // Layers 0 to 5, which no storey uses, plus bits 18 and 17 for storeys 12 and 11: the
            // mask is 0x6003F. The other 24 storeys are culled by layer, wherever the camera
            // points.
            camera->settings.cullingMask = 0x3Fu | (1u << (12 + 6)) | (1u << (11 + 6));
        }
    }
};

void BM_BuildHotelInstanceLists(benchmark::State& state) {
    Hotel hotel(false);
    hotel.Aim(static_cast<int>(state.range(0)));
    // One batcher serves the whole loop, as it would from frame to frame, so its construction is
    // not part of the measured time.
    SceneBatcher batcher;
    int instances = 0;
    for (auto _ : state) {
        const SceneBatches& b = batcher.Build(&hotel.world, CameraView::From(*hotel.camera));
        instances = b.instanceCount;
        benchmark::DoNotOptimize(&b);
    }
    state.counters["renderers"] = hotel.boxes;
    state.counters["drawn"] = instances;
    // The rate is per renderer in the scene, not per instance drawn, so view 1 shows what culled
    // renderers still cost.
    state.SetItemsProcessed(state.iterations() * hotel.boxes);
}
BENCHMARK(BM_BuildHotelInstanceLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildHotelWithRoomNumbers(benchmark::State& state) {
    if (!Font::Default()) {
        state.SkipWithError("DejaVu Sans missing");
        return;
    }
    Hotel hotel(true);
    hotel.Aim(0);
    SceneBatcher batcher;
    int glyphs = 0;
    for (auto _ : state) {
        glyphs = batcher.Build(&hotel.world, CameraView::From(*hotel.camera)).textGlyphs;
    }
    state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_BuildHotelWithRoomNumbers)->Unit(benchmark::kMillisecond);

void BM_CanvasHudFrame(benchmark::State& state) {
    const auto font = Font::Default();
    if (!font) {
        state.SkipWithError("DejaVu Sans missing");
        return;
    }
    Canvas2D canvas;
    for (auto _ : state) {
        canvas.Begin(1080, 2340);
        for (int row = 0; row < 40; ++row) {
            const float y = 200.0f + 50.0f * static_cast<float>(row);
            // The clip covers y from 200 to 1400. Rows start 50 apart, so rows 0 to 23 lie inside
            // it and rows 24 to 39 fall outside, as in a scrolled list. It is pushed and popped
            // once per row, which puts clip changes into the measured work.
            canvas.PushClip({40, 200, 1000, 1200});
            canvas.DrawRoundedRect({40, y, 1000, 44}, 12, {1, 1, 1, 0.9f});
            canvas.DrawRect({60, y + 8, 28, 28}, {0.2f, 0.7f, 0.3f, 1});
            canvas.DrawText(*font, "Bellboy speed", {100, y + 6}, TextStyle{28});
            // Right alignment makes x = 1020 the end of the text, 20 short of the row's right edge
            // at 1040.
            canvas.DrawText(*font, "$12.5K", {1020, y + 6},
                            TextStyle{28, Color::White(), HorizontalAlignment::Right});
            canvas.PopClip();
        }
        benchmark::DoNotOptimize(canvas.indices().data());
    }
    state.counters["commands"] = static_cast<double>(canvas.commands().size());
    state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
}
BENCHMARK(BM_CanvasHudFrame)->Unit(benchmark::kMicrosecond);

// Informational: the whole frame on whatever GL the machine has (llvmpipe under Xvfb in CI).
void BM_RenderHotelFrame(benchmark::State& state) {
    if (!Window::IsDisplayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    WindowSettings ws;
    ws.hidden = true;
    // With vsync on, presenting could wait for the display and hide the real frame cost.
    ws.vsync = false;
    auto window = Window::Create(ws);
    if (!window) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    // Loading GL functions needs a context, so the window has to exist first.
    auto renderer = Renderer::Create(&Window::GetProcAddress);
    if (!renderer) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    {
        // The inner block destroys the scene before the renderer is reset below.
        Hotel hotel(true);
        hotel.Aim(static_cast<int>(state.range(0)));
        hotel.camera->settings.pixelWidth = 540;
        hotel.camera->settings.pixelHeight = 1170;
        for (auto _ : state) {
            renderer.value()->RenderFrame(hotel.world, *hotel.camera);
            // GL calls may return before the drawing is done. Waiting here puts that work into the
            // measured time and keeps frames from queueing up.
            renderer.value()->WaitIdle();
        }
        state.counters["instances"] = renderer.value()->stats().meshInstances;
        state.counters["draws"] = renderer.value()->stats().drawCalls;
        state.SetLabel(renderer.value()->deviceName());
    }
    renderer.value().reset();  // GL objects go while the context exists
}
BENCHMARK(BM_RenderHotelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
