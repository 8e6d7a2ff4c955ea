#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "game/config/EconomyReport.h"
#include "level/GameBootstrap.h"
#include "level/balance/BalanceCommand.h"
#include "level/script/ScriptRunner.h"

int main(int argc, char** argv) {
    // A file-size limit would otherwise end the game in the middle of a write, with no message and a
    // half-made file; ignored, the write fails and the save reports it as the full disk it is.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "balance")
        return Halcyra::Level::Balance::BalanceCommand::Run({args.begin() + 1, args.end()}, std::cout,
                                                            std::cerr);
    auto options = Engine::ParseCommandLine(args);
    if (!options) {
        std::cerr << "halcyra: " << options.error() << "\n" << Engine::CommandLineUsage();
        return 2;
    }
    if (options.value().help) {
        std::cout << Engine::CommandLineUsage();
        return 0;
    }
    if (options.value().version) {
        std::cout << "halcyra " << Engine::Application::version() << "\n";
        return 0;
    }
    if (options.value().printEconomy)
        return Halcyra::RemoteSet::EconomyReport::PrintForCommandLine(std::cout, std::cerr,
                                                                      options.value().remoteConfig);
    if (!options.value().script.empty())
        return Halcyra::Level::Script::RunScriptFile(options.value(), std::cout);
    return Halcyra::Level::RunGame(options.value(), std::cout);
}
