#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"

// Only platform headers may name SDL types; game code sees none of them.
union SDL_Event;
struct SDL_Window;

namespace Engine {

/// How the game window opens. Portrait phone proportions by default.
struct WindowSettings {
    std::string title = "Halcyra";
    int width = 540;    ///< Client width (screen coordinates). [>= 1]
    int height = 1170;  ///< Client height (screen coordinates). [>= 1]
    bool resizable = true;
    bool fullscreen = false;  ///< Desktop full screen; F11 toggles it at run time.
    bool vsync = true;        ///< Adaptive vsync when the driver has it, else plain vsync.
    bool hidden = false;      ///< No visible window (tests, screenshots under Xvfb).
    /// Threads Mesa's software rasteriser (llvmpipe) may use, unless LP_NUM_THREADS is set
    /// already; 0 leaves its default of one per core. A frame of this size is too small to
    /// share out over many cores: with 15 the hand-overs cost more CPU than the drawing, with
    /// 2 a frame takes about a third of the CPU at nearly the same rate. Hardware drivers do
    /// not read it. [>= 0]
    int softwareRasterThreads = 2;
};

/// An SDL2 window with an OpenGL 3.3 core context current on the calling thread.
///
/// `PumpEvents` turns SDL's queue into the window notifications below and hands every
/// event, unfiltered, to the registered listeners (the input module reads mouse, touch and
/// key events there). Video is initialised per window and released with the last one.
class Window {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    /// Opens the window and its context. Fails (without a window) when there is no
    /// display or the driver has no OpenGL 3.3 core profile.
    static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings = {});
    /// True when a video display can be opened at all (DISPLAY set and SDL video starts).
    static bool IsDisplayAvailable();
    /// GL entry point lookup for the renderer's loader; valid while a window exists.
    static void* GetProcAddress(const char* name);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains SDL's event queue. Returns false once the window was asked to close.
    bool PumpEvents();
    void SwapBuffers();
    /// Makes this window's context current on the calling thread again, after another
    /// window's context was (a window made or destroyed since leaves none of this one's).
    void MakeCurrent();

    /// Returns an id for RemoveEventListener. Listeners run in the order added.
    int AddEventListener(Listener listener);
    void RemoveEventListener(int id);

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }
    void SetTitle(const std::string& title);

    int width() const;           ///< Client width (screen coordinates).
    int height() const;          ///< Client height (screen coordinates).
    int drawableWidth() const;   ///< Framebuffer width (pixels); differs on high-DPI screens.
    int drawableHeight() const;  ///< Framebuffer height (pixels).
    bool hasFocus() const { return hasFocus_; }
    bool closeRequested() const { return closeRequested_; }
    /// Swap interval actually in force: -1 adaptive, 1 vsync, 0 none.
    int swapInterval() const { return swapInterval_; }
    /// Refresh rate of the display showing the window (Hz); 60 when the platform does not say.
    double refreshRate() const;
    SDL_Window* sdlWindow() const { return window_; }

    /// Raised with false when the window loses keyboard focus (or is minimised) and true
    /// when it gets it back; the app forwards it to World::SendApplicationFocus.
    Event<bool> focusChanged;
    /// The user closed the window (or the session is ending); the app quits after saving.
    Event<> closeRequestedEvent;
    /// New drawable size (pixels): the app resizes the camera's target.
    Event<int, int> resized;

private:
    Window() = default;
    void Dispatch(const SDL_Event& event);
    void SetFocus(bool focus);

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool fullscreen_ = false;
    bool hasFocus_ = true;
    bool closeRequested_ = false;
    bool dispatching_ = false;
    int swapInterval_ = 0;
    int lastDrawableWidth_ = 0;
    int lastDrawableHeight_ = 0;
    struct ListenerEntry {
        int id;
        Listener fn;
    };
    std::vector<ListenerEntry> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace Engine
