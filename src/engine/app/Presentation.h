#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/ui/UICanvas2D.h"

namespace Engine {

class Renderer;
class Window;
class World;

/// How the game is shown.
struct PresentationSettings {
    /// Hidden: no visible window and no platform input; the window only lends its GL context
    /// (headless screenshots). Visible: the window is the game's screen and input.
    bool hidden = false;
    bool fullscreen = false;
    int width = 540;    ///< Window size (screen coordinates). [>= 1]
    int height = 1170;  ///< [>= 1]
    /// Fonts of the interface by name; the measurer font lays out the interface's texts.
    UIDrawResources resources;
    std::shared_ptr<const Font> measurerFont;
};

/// The window, the renderer and what connects them to a world: the platform backends
/// (pointer input, text input, haptics, focus and close) and the frame the player sees,
/// the main camera's view with the interface canvas on top.
class Presentation {
public:
    /// Opens the window and the renderer and, when visible, wires the platform backends
    /// into `world`. Fails when there is no display or no usable OpenGL.
    static Result<std::unique_ptr<Presentation>> Open(World& world, const PresentationSettings& settings);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    /// Hands the platform's events to the backends; false once the window was closed.
    bool PumpEvents();
    /// Renders the frame of `world` as the window shows it: the main camera's view at the
    /// window's pixel size with the interface on top. False when no camera renders yet.
    bool Draw(World& world);
    /// As Draw, but keeps the last frame drawn when the new one would draw exactly the same
    /// (Renderer::RenderFrameIfChanged) and no platform event (input, a window exposed or
    /// resized) came since, as on a still screen; at least every kMaxKeptFrames-th call draws
    /// anyway. True when a new frame was drawn, to be shown.
    bool DrawIfChanged(World& world);
    /// Calls in a row that DrawIfChanged may keep the last frame for.
    static constexpr int kMaxKeptFrames = 60;
    /// Shows the last drawn frame in the window.
    void Show();
    /// Writes the last drawn frame as a PNG.
    Status SaveScreenshot(const std::filesystem::path& path);
    /// Display refresh rate (Hz); 60 when the platform does not say.
    double refreshRate() const;
    bool hasDrawn() const { return drawn_; }

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }

private:
    Presentation() = default;
    void AttachInterface(World& world);
    bool Render(World& world, bool always);
    void WireBackends(World& world);

    struct Backends;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Backends> backends_;
    std::unique_ptr<Canvas2D> canvas_;
    PresentationSettings settings_;
    const World* interfaceWorld_ = nullptr;
    bool drawn_ = false;
    bool eventSinceDraw_ = true;
    int keptFrames_ = 0;
};

}  // namespace Engine
