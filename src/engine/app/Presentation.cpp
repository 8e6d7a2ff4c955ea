/*
 * Connects a window, a GL renderer and a world: platform events go from the window's listeners to
 * the world's input, text and focus handling, and frames go from the main camera and the
 * interface's draw list through a canvas to the renderer. Open creates the window before the
 * renderer that depends on it, and the destructor releases them the other way round. For each
 * display frame the caller pumps events, draws, and calls Show if something was drawn.
 * eventSinceDraw_ and keptFrames_ decide when the previous frame may stand.
 */
#include "engine/app/Presentation.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlHapticDevice.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/platform/SdlTextInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"

namespace Engine {

// Defined here so that the header needs none of the SDL backend types.
struct Presentation::Backends {
    std::unique_ptr<SdlInputBackend> input;
    std::shared_ptr<SdlTextInput> textInput;
    UIDrawList drawList;
    // Set only when this object installed the sound output, so that destroying a hidden or silent
    // presentation leaves the current output in place.
    bool ownsAudio = false;
};

// An early return destroys the half-built object, so the destructor has to cope with a missing
// renderer or window.
Result<std::unique_ptr<Presentation>> Presentation::Open(World& world, const PresentationSettings& settings) {
    using R = Result<std::unique_ptr<Presentation>>;
    std::unique_ptr<Presentation> p(new Presentation());  // private constructor; owned at once
    p->settings_ = settings;
    p->backends_ = std::make_unique<Backends>();
    p->canvas_ = std::make_unique<Canvas2D>();
    WindowSettings ws;
    ws.hidden = settings.hidden;
    ws.fullscreen = settings.fullscreen;
    ws.width = settings.width;
    ws.height = settings.height;
    // A hidden window is never shown, so waiting for a display refresh would only slow it.
    ws.vsync = !settings.hidden;
    auto window = Window::Create(ws);
    if (!window) return R::Failure(window.error());
    p->window_ = std::move(window.value());
    auto renderer = Renderer::Create(&Window::GetProcAddress);
    if (!renderer) return R::Failure(renderer.error());
    p->renderer_ = std::move(renderer.value());
    // Drawable pixels, which can outnumber the window's screen coordinates on a dense display.
    Screen::SetSize(p->window_->drawableWidth(), p->window_->drawableHeight());
    p->AttachInterface(world);
    if (!settings.hidden) p->WireBackends(world);
    // The raw pointer stays valid after the return, because moving the unique_ptr does not move
    // the object. This listener is added for a hidden window too.
    Presentation* raw = p.get();
    p->window_->AddEventListener([raw](const SDL_Event&) { raw->eventSinceDraw_ = true; });
    return p;
}

Presentation::~Presentation() {
    renderer_.reset();  // GL objects go while the context still exists
    if (backends_) {
        // The replaced output comes back as a temporary and is destroyed on this line.
        if (backends_->ownsAudio) Audio::SetOutput(nullptr);
        // The window's listeners hold raw pointers to both backends, so no events may be pumped
        // from here until the window is gone.
        backends_->textInput.reset();
        backends_->input.reset();
    }
    window_.reset();
}

// Remembers the world by its address, which Render compares to notice a new one. Without a
// measurer font the world keeps the measurer it has.
void Presentation::AttachInterface(World& world) {
    interfaceWorld_ = &world;
    if (settings_.measurerFont)
        UIEventSystem::For(world).SetTextMeasurer(std::make_shared<FontTextMeasurer>(settings_.measurerFont));
}

// The backends get the window's size in screen coordinates, the unit of SDL's pointer events, not
// in drawable pixels. The handlers capture the world by reference, so it must exist for as long as
// events are pumped.
void Presentation::WireBackends(World& world) {
    UIEventSystem& ui = UIEventSystem::For(world);
    backends_->textInput = std::make_shared<SdlTextInput>(ui, window_->height());
    ui.SetTextInputBackend(backends_->textInput);
    SdlTextInput* text = backends_->textInput.get();
    window_->AddEventListener([text](const SDL_Event& e) { text->HandleEvent(e); });
    backends_->input =
        std::make_unique<SdlInputBackend>(Input::For(world), window_->width(), window_->height());
    SdlInputBackend* input = backends_->input.get();
    window_->AddEventListener([input](const SDL_Event& e) { input->HandleEvent(e); });
    // Focus loss is a save point; the game also treats it as a pause.
    window_->focusChanged.Add(&world, [&world](bool focused) {
        world.SendApplicationFocus(focused);
        world.SendApplicationPause(!focused);
    });
    window_->closeRequestedEvent.Add(&world, [&world] { world.RequestQuit(); });
    Haptics::SetDevice(std::make_unique<SdlHapticDevice>());
    // Only a window the player sees gets sound; without a device the game goes on silent.
    if (auto audio = SdlAudioOutput::Open()) {
        Audio::SetOutput(std::move(audio.value()));
        backends_->ownsAudio = true;
    } else {
        Log::Info("Sound off: " + audio.error());
    }
}

bool Presentation::PumpEvents() {
    return window_->PumpEvents();
}

bool Presentation::Draw(World& world) {
    return Render(world, true);
}

// Up to 60 calls in a row may keep the frame; the next one finds keptFrames_ at 60 and draws
// without comparing.
bool Presentation::DrawIfChanged(World& world) {
    const bool always = eventSinceDraw_ || keptFrames_ >= kMaxKeptFrames;
    const bool drew = Render(world, always);
    keptFrames_ = drew ? 0 : keptFrames_ + 1;
    // Cleared only after a real draw: if Render gave up for want of a camera, the event still
    // forces the first frame that can be drawn.
    if (drew) eventSinceDraw_ = false;
    return drew;
}

bool Presentation::Render(World& world, bool always) {
    // A script restarts the game in a new world: its interface measures with the same font.
    if (&world != interfaceWorld_) AttachInterface(world);
    Camera* cam = Camera::main();
    if (!cam) return false;
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // Size is refreshed for each frame and before the draw list is built, so a resized window gets
    // its new layout in the same frame.
    cam->settings.pixelWidth = w;
    cam->settings.pixelHeight = h;
    Screen::SetSize(w, h);
    backends_->drawList = {};
    UIEventSystem::For(world).BuildDrawList(backends_->drawList);
    canvas_->Begin(w, h);
    SubmitToCanvas2D(backends_->drawList, *canvas_, settings_.resources);
    if (always) {
        renderer_->RenderFrame(world, *cam, canvas_.get());
    } else if (!renderer_->RenderFrameIfChanged(world, *cam, canvas_.get())) {
        return false;  // the target still holds this very frame
    }
    drawn_ = true;
    return true;
}

void Presentation::Show() {
    renderer_->Present(window_->drawableWidth(), window_->drawableHeight());
    window_->SwapBuffers();
}

// Also right after a kept frame, since the renderer's target still holds the picture drawn last.
Status Presentation::SaveScreenshot(const std::filesystem::path& path) {
    if (!drawn_) return Fail("nothing rendered yet (the scene has no camera)");
    return renderer_->SaveScreenshot(path);
}

double Presentation::refreshRate() const {
    return window_->refreshRate();
}

}  // namespace Engine
