#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/SceneBatcher.h"
#include "engine/scene/Handle.h"

namespace Engine {

class Camera;
class Canvas2D;
class ScreenFader;
class World;

struct RendererSettings {
    Color clearColor{0.64f, 0.82f, 0.95f, 1.0f};  ///< Soft sky blue behind everything.
    Light light;
    int msaaSamples = 4;  ///< Multisampling of the offscreen target; clamped to the driver's limit. [0, 16]
    /// Multisampling on a software rasteriser (llvmpipe, softpipe, SwiftShader), where every
    /// sample is shaded, stored and resolved by the CPU: 4× samples cost about twice the frame. [0, 16]
    int softwareMsaaSamples = 0;
    bool drawWorldText = true;
};

/// True for a device name (GL_RENDERER) of a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view device);

/// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int meshBatches = 0;  ///< Non-empty instanced batches drawn.
    int culledByLayer = 0;
    int culledByFrustum = 0;
    int worldTextGlyphs = 0;
    int canvasCommands = 0;
    int canvasTriangles = 0;
    bool faderDrawn = false;
    bool unchanged = false;  ///< RenderFrameIfChanged found the frame equal to the last and kept it.
};

/// The OpenGL 3.3 core renderer: draws a world through a camera into an offscreen
/// target of the camera's pixel size, then shows it in the window with Present.
///
/// Passes, in order: clear → opaque instanced meshes → blended meshes → world text →
/// the 2D canvas (if given) → the screen fader's cover. The target keeps the last frame,
/// so ReadPixels and SaveScreenshot work whether or not the window is visible.
/// Needs the GL context current on the calling thread for its whole life.
class Renderer {
public:
    using ProcLoader = void* (*)(const char* name);

    /// Loads the GL entry points through `loader` (Window::GetProcAddress), compiles the
    /// shaders and uploads the built-in meshes. Fails with the reason when the context is
    /// not 3.3 core capable.
    static Result<std::unique_ptr<Renderer>> Create(ProcLoader loader, const RendererSettings& settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RendererSettings settings;

    /// Renders one frame of `world` (its enabled renderers and texts) seen by `camera`,
    /// with `overlay` drawn on top, stretched over the whole target.
    void RenderFrame(World& world, Camera& camera, const Canvas2D* overlay = nullptr);
    /// As RenderFrame, unless everything the frame would draw — each mesh instance, world
    /// glyph, canvas vertex and command, texture version, the fader's cover, the camera's
    /// projection, the light and the target's size — equals what the target holds from the
    /// last frame drawn: then the target is left as it is and the result is false. Building
    /// the frame on the CPU is paid either way; the rasterising is not.
    bool RenderFrameIfChanged(World& world, Camera& camera, const Canvas2D* overlay = nullptr);
    /// Copies the last frame to the window's framebuffer (stretched to its size).
    void Present(int windowWidth, int windowHeight);

    /// Blocks until the GPU has finished the frame (for timing; never needed for correctness).
    void WaitIdle();

    /// The last frame, rows top to bottom.
    Result<Image> ReadPixels();
    Status SaveScreenshot(const std::filesystem::path& path);

    /// The fader drawn last. When none is set, the renderer looks for one in the world:
    /// at the first frame of a world, then every 30 frames while none is found.
    void SetScreenFader(ScreenFader* fader);

    const RenderStats& stats() const { return stats_; }
    const SceneBatcher& batcher() const { return batcher_; }
    int targetWidth() const;
    int targetHeight() const;
    /// The driver's renderer string (e.g. "llvmpipe (LLVM 15.0.7, 256 bits)").
    const std::string& deviceName() const;

private:
    Renderer();
    bool Render(World& world, Camera& camera, const Canvas2D* overlay, bool always);
    ScreenFader* FindFader(World& world);  ///< The fader to draw this frame, or null.
    struct Backend;
    class FrameKey;
    std::unique_ptr<Backend> gl_;
    // The key of the frame being built and of the one the target holds (swapped, so that
    // building a key allocates nothing once both have grown).
    std::unique_ptr<FrameKey> nextKey_, drawnKey_;
    bool drawnKeyValid_ = false;
    SceneBatcher batcher_;
    RenderStats stats_;
    Handle<ScreenFader> fader_;
    bool faderExplicit_ = false;
    int faderSearchCountdown_ = 0;
    const World* faderWorld_ = nullptr;
};

}  // namespace Engine
