/*
 * Keeps the version text and data folder in function-local statics, each filled with its default
 * on first use and replaceable through a setter. The getters return references to them, so a held
 * reference sees later changes.
 */
#include "engine/app/Application.h"

#include <cstdlib>

#include "engine/scene/World.h"

namespace Engine {
namespace {
constexpr const char* kBuiltInVersion = "0.1.0";

std::string& Version() {
    static std::string v = kBuiltInVersion;
    return v;
}
std::filesystem::path& DataPath() {
    static std::filesystem::path p = Application::DefaultDataPath();
    return p;
}
}  // namespace

const std::string& Application::version() {
    return Version();
}
void Application::SetVersion(std::string version) {
    Version() = std::move(version);
}
const std::filesystem::path& Application::persistentDataPath() {
    return DataPath();
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}
// Computes the folder again, so environment changes since first use take effect here.
void Application::ResetSettings() {
    Version() = kBuiltInVersion;
    DataPath() = DefaultDataPath();
}

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "halcyra";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "halcyra";
    return std::filesystem::current_path() / "halcyra-data";
}

void Application::Quit() {
    // Without a current world the request is dropped.
    if (World* w = World::CurrentOrNull()) w->RequestQuit();
}

}  // namespace Engine
