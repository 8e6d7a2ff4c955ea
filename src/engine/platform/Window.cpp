/*
 * Owns one SDL window with its OpenGL context and turns SDL's event queue into callbacks. Create
 * takes a count on SDL's video subsystem, makes the window, then the context, and the destructor
 * undoes these in reverse. Once per frame the caller runs PumpEvents, which passes each event to
 * Dispatch: the window reacts first to closing, focus and F11, then the registered listeners see
 * the same event. Size changes are found by comparing drawable sizes after the queue is drained.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// SDL's video subsystem is reference counted by SDL itself; each window holds one count.
bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied at once, because later SDL calls may overwrite the error text.
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool Window::IsDisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, so SDL is not even started when neither display is named.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
    std::string error;
    if (!InitVideo(error)) return false;
    // Gives back the count this probe took; a window that is already open keeps video running
    // through its own.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Look functions up after Create, which leaves the window's context current.
void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
    std::string error;
    if (!InitVideo(error)) return Result<std::unique_ptr<Window>>::Failure("video init failed: " + error);

    // These attributes must be set before SDL_CreateWindow, since they choose the window's pixel
    // format as well as the context version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own framebuffer object and blits; the window's own
    // buffer needs neither depth nor multisampling.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // With high DPI allowed, the drawable can have more pixels than the window has units, so
    // viewports need drawableWidth() and drawableHeight(), not width() and height().
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = settings.width < 1 ? 1 : settings.width;
    const int h = settings.height < 1 ? 1 : settings.height;

    // Read by the driver when the context is made; an explicit setting of the user's wins.
    if (settings.softwareRasterThreads > 0)
        setenv("LP_NUM_THREADS", std::to_string(settings.softwareRasterThreads).c_str(), 0);

    std::unique_ptr<Window> window(new Window());  // private constructor; owned at once
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window->window_ == nullptr) {
        error = SDL_GetError();
        // With window_ null the destructor skips its own release, so the video count is returned
        // here, after the error text has been saved.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result<std::unique_ptr<Window>>::Failure("window creation failed: " + error);
    }
    window->glContext_ = SDL_GL_CreateContext(window->window_);
    if (window->glContext_ == nullptr) {
        error = SDL_GetError();
        // The destructor releases the window and the video count.
        return Result<std::unique_ptr<Window>>::Failure("OpenGL 3.3 core context failed: " + error);
    }
    SDL_GL_MakeCurrent(window->window_, window->glContext_);
    window->fullscreen_ = settings.fullscreen;
    // Interval -1 is adaptive vsync, where a late frame is swapped at once instead of waiting for
    // the next refresh. Drivers without it refuse the call, and plain vsync is tried next. If both
    // are refused, swapInterval_ keeps its initial value.
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) == 0) {
            window->swapInterval_ = -1;
        } else if (SDL_GL_SetSwapInterval(1) == 0) {
            window->swapInterval_ = 1;
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Seeds the comparison in PumpEvents, so the first pump does not report the starting size as a
    // resize.
    window->lastDrawableWidth_ = window->drawableWidth();
    window->lastDrawableHeight_ = window->drawableHeight();
    Log::Info("Window " + std::to_string(window->drawableWidth()) + "x" +
              std::to_string(window->drawableHeight()) + ", OpenGL context ready");
    return window;
}

// The context goes before the window it was made for. The video count is tied to window_, which
// matches the failure paths in Create.
Window::~Window() {
    if (glContext_ != nullptr) SDL_GL_DeleteContext(glContext_);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Drains the whole queue before comparing sizes, so several resizes in one pump give a single
// `resized` call with the final size. Once closing has been requested the result stays false on
// later calls too.
bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Dispatch(event);
    // Some window managers resize without a size-changed event for the drawable (high-DPI
    // moves between screens); polling the size once per pump catches those too.
    const int dw = drawableWidth();
    const int dh = drawableHeight();
    if (dw != lastDrawableWidth_ || dh != lastDrawableHeight_) {
        lastDrawableWidth_ = dw;
        lastDrawableHeight_ = dh;
        resized.Invoke(dw, dh);
    }
    return !closeRequested_;
}

// Repeats are dropped, so minimising a window that also loses the focus notifies once. The state
// is stored before the call, so listeners already read the new value.
void Window::SetFocus(bool focus) {
    if (focus == hasFocus_) return;
    hasFocus_ = focus;
    focusChanged.Invoke(focus);
}

void Window::Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // SDL usually follows the closing of the last window with SDL_QUIT; the shared flag
            // keeps the two from announcing the request twice.
            if (!closeRequested_) {
                closeRequested_ = true;
                closeRequestedEvent.Invoke();
            }
            break;
        case SDL_WINDOWEVENT:
            // Another window's event leaves only this switch; the listeners below still receive
            // it.
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!closeRequested_) {
                        closeRequested_ = true;
                        closeRequestedEvent.Invoke();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding F11 would keep flipping the mode.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) ToggleFullscreen();
            break;
        default:
            break;
    }
    // Index loop over the size at entry: a listener may add (seen from the next event) or
    // remove (entry emptied, compacted below) listeners while we walk.
    const std::size_t count = listeners_.size();
    // While this is set, RemoveEventListener only empties entries, so indices do not shift under
    // the loop.
    dispatching_ = true;
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (listeners_[i].fn) {
            const Listener fn = listeners_[i].fn;  // a copy survives its own removal
            fn(event);
        }
    }
    dispatching_ = false;
    std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.fn; });
}

// Ids come from a counter, not from positions, so they stay valid when earlier entries are erased.
int Window::AddEventListener(Listener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back(ListenerEntry{id, std::move(listener)});
    return id;
}

// An unknown or already removed id changes nothing.
void Window::RemoveEventListener(int id) {
    for (ListenerEntry& e : listeners_)
        if (e.id == id) e.fn = nullptr;
    if (!dispatching_) std::erase_if(listeners_, [](const ListenerEntry& e) { return !e.fn; });
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen switch failed: ") + SDL_GetError());
        return;
    }
    // Reached only on success, so a refused switch leaves the flag at the mode still shown. The
    // new drawable size is reported by a later PumpEvents.
    fullscreen_ = fullscreen;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

// With vsync on, this may block until the display refreshes.
void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

// Needed before drawing if another context was made current on this thread.
void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, glContext_);
}

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

// Counts pixels: a window 1280 units wide on a display scaled by two can give 2560.
int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

double Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it is unspecified, so that case takes the fallback of 60 just
    // like a failed query, and callers can divide by the result.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

}  // namespace Engine
