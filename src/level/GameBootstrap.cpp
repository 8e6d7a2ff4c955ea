#include "level/GameBootstrap.h"

#include <atomic>
#include <csignal>
#include <iomanip>
#include <ostream>

#include "engine/app/Application.h"
#include "level/GameSession.h"

namespace Halcyra::Level {
namespace {

std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

}  // namespace

int RunGame(const Engine::LaunchOptions& requested, std::ostream& out) {
    Engine::LaunchOptions options = requested;
    if (!options.headless) {
        out << "halcyra: no window in this build yet; running headless\n";
        options.headless = true;
    }
    auto session = GameSession::Open(options, out);
    if (!session) {
        out << "halcyra: " << session.error() << '\n';
        return 2;
    }
    GameSession& game = *session.value();
    Engine::World& world = game.world();

    g_stopRequested = false;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    out << "halcyra " << Engine::Application::version() << " headless, step " << options.step << " s, seed "
        << options.seed << ", data " << Engine::Application::persistentDataPath().string() << std::endl;
    game.Begin();

    double nextProgress = options.progressEvery;
    while (!world.quitRequested() && !g_stopRequested) {
        if (options.seconds && world.time() + 1e-9 >= *options.seconds) break;
        game.Step();
        if (world.time() + 1e-9 >= nextProgress) {
            out << game.ProgressLine() << std::endl;
            nextProgress += options.progressEvery;
        }
    }
    if (g_stopRequested) out << "-----> stop requested, saving" << std::endl;
    game.Quit();
    out << "-----> quit after " << std::fixed << std::setprecision(2) << world.time() << " s" << std::endl;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

}  // namespace Halcyra::Level
