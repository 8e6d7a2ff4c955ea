#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "level/HudBuilder.h"

// Pixel checks on frames drawn as the app draws them. Needs a display (xvfb-run).
namespace Halcyra::Testing {

/// Pixel at a screen point (y up, as the camera and the interface measure it).
inline Engine::Color At(const Engine::Image& image, Engine::Vector2 p) {
    return image.ColorAt(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

inline bool Near(Engine::Color a, Engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Share of the pixels of `r` (clipped to the image) within `tolerance` of `color`.
inline float Coverage(const Engine::Image& image, const Engine::ScreenRect& r, Engine::Color color,
                      float tolerance) {
    int hits = 0, total = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(image.height, static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(image.width, static_cast<int>(r.x + r.width)); ++x, ++total)
            if (Near(At(image, {static_cast<float>(x), static_cast<float>(y)}), color, tolerance)) ++hits;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

/// Saves the frame as a PNG in the test folder and prints its path under `tag`.
inline void SaveShot(const Engine::Image& image, const char* name, std::string_view tag) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    EXPECT_TRUE(image.SavePng(path).ok());
    std::cout << "[ " << std::left << std::setw(8) << tag << " ] " << path.string() << '\n';
}

/// A hidden window with its renderer, made once per test process; empty with the reason
/// where there is no display or no OpenGL 3.3.
struct Gpu {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::string skipReason;
};

inline Gpu& SharedGpu() {
    static Gpu gpu = [] {
        Gpu g;
        if (!Engine::Window::IsDisplayAvailable()) {
            g.skipReason = "no display: DISPLAY is unset or SDL video cannot start (run under xvfb-run)";
            return g;
        }
        Engine::WindowSettings ws;
        ws.hidden = true;
        auto window = Engine::Window::Create(ws);
        if (!window) {
            g.skipReason = "no OpenGL 3.3 window: " + window.error();
            return g;
        }
        g.window = std::move(window.value());
        auto renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
        if (!renderer) {
            g.skipReason = "renderer unavailable: " + renderer.error();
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

/// One frame of the app loop at the screen's size: the interface's draw list (kept in
/// `list`) onto the 2D canvas, drawn over the scene through the main camera.
inline Engine::Image DrawFrame(Engine::Renderer& renderer, Engine::World& world, Engine::UIDrawList& list) {
    Engine::Camera* camera = Engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    // First: world-space canvases are laid out through the camera.
    camera->settings.pixelWidth = Engine::Screen::width();
    camera->settings.pixelHeight = Engine::Screen::height();
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world);
    ui.SetTextMeasurer(std::make_shared<Engine::FontTextMeasurer>(Engine::Font::DefaultBold()));
    ui.BuildDrawList(list);
    Engine::Canvas2D canvas;
    canvas.Begin(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    Engine::UIDrawResources resources;
    resources.font = [](std::string_view name) {
        return name == Level::HudLook::kFont ? Engine::Font::DefaultBold() : Engine::Font::Default();
    };
    Engine::SubmitToCanvas2D(list, canvas, resources);
    renderer.RenderFrame(world, *camera, &canvas);
    auto image = renderer.ReadPixels();
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? image.value() : Engine::Image{};
}

}  // namespace Halcyra::Testing
