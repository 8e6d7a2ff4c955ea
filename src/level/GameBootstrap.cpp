#include "level/GameBootstrap.h"

#include <atomic>
#include <csignal>
#include <iomanip>
#include <iostream>
#include <memory>
#include <ostream>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHapticDevice.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SdlTextInput.h"
#include "engine/ui/UICanvas2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "level/GameSession.h"
#include "level/HudBuilder.h"

namespace Halcyra::Level {
namespace {

std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) {
    g_stopRequested = true;
}

// The window, the renderer and what connects them to the world. A headless run with
// --screenshot uses a hidden window only to draw that one frame.
struct Presentation {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::SdlInputBackend> input;
    std::shared_ptr<Engine::SdlTextInput> textInput;
    Engine::Canvas2D canvas;
    Engine::UIDrawList drawList;
    Engine::UIDrawResources resources;

    ~Presentation() {
        renderer.reset();  // GL objects go while the context still exists
        textInput.reset();
        input.reset();
        window.reset();
    }

    void Draw(Engine::World& world) {
        Engine::Camera* cam = Engine::Camera::main();
        if (!cam) return;
        const int w = window->drawableWidth(), h = window->drawableHeight();
        cam->settings.pixelWidth = w;
        cam->settings.pixelHeight = h;
        Engine::Screen::SetSize(w, h);
        drawList = {};
        Engine::UIEventSystem::For(world).BuildDrawList(drawList);
        canvas.Begin(w, h);
        Engine::SubmitToCanvas2D(drawList, canvas, resources);
        renderer->RenderFrame(world, *cam, &canvas);
    }
};

Engine::Result<std::unique_ptr<Presentation>> OpenPresentation(const Engine::LaunchOptions& options,
                                                               Engine::World& world) {
    using R = Engine::Result<std::unique_ptr<Presentation>>;
    auto p = std::make_unique<Presentation>();
    Engine::WindowSettings ws;
    ws.hidden = options.headless;
    ws.fullscreen = options.fullscreen;
    auto window = Engine::Window::Create(ws);
    if (!window) return R::Failure(window.error());
    p->window = std::move(window.value());
    auto renderer = Engine::Renderer::Create(&Engine::Window::GetProcAddress);
    if (!renderer) return R::Failure(renderer.error());
    p->renderer = std::move(renderer.value());
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(world);
    // The HUD names the bold face; everything else uses the regular one.
    auto regular = Engine::Font::Default();
    auto bold = Engine::Font::DefaultBold();
    p->resources.font = [regular, bold](std::string_view name) {
        return name == HudLook::kFont ? bold : regular;
    };
    ui.SetTextMeasurer(std::make_shared<Engine::FontTextMeasurer>(bold ? bold : regular));
    Engine::Screen::SetSize(p->window->drawableWidth(), p->window->drawableHeight());
    if (!options.headless) {
        p->textInput = std::make_shared<Engine::SdlTextInput>(ui, p->window->height());
        ui.SetTextInputBackend(p->textInput);
        Engine::SdlTextInput* text = p->textInput.get();
        p->window->AddEventListener([text](const SDL_Event& e) { text->HandleEvent(e); });
        p->input = std::make_unique<Engine::SdlInputBackend>(Engine::Input::For(world), p->window->width(),
                                                             p->window->height());
        Engine::SdlInputBackend* backend = p->input.get();
        p->window->AddEventListener([backend](const SDL_Event& e) { backend->HandleEvent(e); });
        // Focus loss is a save point; the game also treats it as a pause.
        p->window->focusChanged.Add(&world, [&world](bool focused) {
            world.SendApplicationFocus(focused);
            world.SendApplicationPause(!focused);
        });
        p->window->closeRequestedEvent.Add(&world, [&world] { world.RequestQuit(); });
        Engine::Haptics::SetDevice(std::make_unique<Engine::SdlHapticDevice>());
    }
    return p;
}

bool TakeScreenshot(Presentation& p, Engine::World& world, const std::string& path, std::ostream& out) {
    p.Draw(world);
    const Engine::Status saved = p.renderer->SaveScreenshot(path);
    if (!saved) {
        out << "halcyra: screenshot failed: " << saved.error() << '\n';
        return false;
    }
    out << "-----> screenshot " << path << " at t=" << std::fixed << std::setprecision(2) << world.time()
        << " s" << std::endl;
    return true;
}

}  // namespace

int RunGame(const Engine::LaunchOptions& requested, std::ostream& out) {
    Engine::LaunchOptions options = requested;
    const bool display = Engine::Window::IsDisplayAvailable();
    if (!options.headless && !display) {
        out << "halcyra: no display found; running headless\n";
        options.headless = true;
    }
    if (!options.screenshot.empty() && !display) {
        out << "halcyra: --screenshot needs a display (for example: xvfb-run -a halcyra --headless ...)\n";
        return 2;
    }
    auto session = GameSession::Open(options, out);
    if (!session) {
        out << "halcyra: " << session.error() << '\n';
        return 2;
    }
    GameSession& game = *session.value();
    Engine::World& world = game.world();

    std::unique_ptr<Presentation> view;
    if (!options.headless || !options.screenshot.empty()) {
        auto opened = OpenPresentation(options, world);
        if (!opened) {
            out << "halcyra: cannot open the window: " << opened.error() << '\n';
            if (!options.screenshot.empty()) return 2;
            out << "halcyra: running headless\n";
            options.headless = true;
        } else {
            view = std::move(opened.value());
        }
    }

    g_stopRequested = false;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    out << "halcyra " << Engine::Application::version()
        << (options.headless ? " headless, step " : " window, step ")
        << (options.headless ? options.step : 0.0) << " s, seed " << options.seed << ", data "
        << Engine::Application::persistentDataPath().string() << std::endl;
    game.Begin();

    int status = 0;
    bool screenshotPending = !options.screenshot.empty();
    double nextProgress = options.progressEvery;
    while (!world.quitRequested() && !g_stopRequested) {
        if (options.seconds && world.time() + 1e-9 >= *options.seconds) break;
        if (view && !options.headless && !view->window->PumpEvents()) break;
        game.Step();
        if (view && !options.headless) {
            view->Draw(world);
            view->renderer->Present(view->window->drawableWidth(), view->window->drawableHeight());
            view->window->SwapBuffers();
        }
        if (screenshotPending && world.time() + 1e-9 >= options.screenshotAt) {
            screenshotPending = false;
            if (!TakeScreenshot(*view, world, options.screenshot, out)) status = 2;
        }
        if (world.time() + 1e-9 >= nextProgress) {
            out << game.ProgressLine() << std::endl;
            nextProgress += options.progressEvery;
        }
    }
    if (g_stopRequested) out << "-----> stop requested, saving" << std::endl;
    game.Quit();
    out << "-----> quit after " << std::fixed << std::setprecision(2) << world.time() << " s" << std::endl;
    if (!game.saved()) {
        // Progress is lost: the exit status and the error stream say so, whatever reads only one of them.
        std::cerr << "halcyra: the save failed: " << game.saved().error() << '\n';
        status = 2;
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    view.reset();
    return status;
}

}  // namespace Halcyra::Level
