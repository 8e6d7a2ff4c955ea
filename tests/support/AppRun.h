#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Halcyra::Testing {

struct AppRun {
    int status = -1;
    std::string output;  ///< stdout and stderr together.
};

/// Runs a shell command and collects what it prints.
inline AppRun RunCommand(const std::string& shellCommand) {
    AppRun r;
    const std::string command = "{ " + shellCommand + "; } 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

/// Runs the game binary with `args` and collects what it prints.
inline AppRun RunApp(const std::string& args) {
    return RunCommand(std::string(HALCYRA_APP_PATH) + " " + args);
}

/// A fresh folder under the temporary directory, removed again by the destructor.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace Halcyra::Testing
