#include "framework/scenes/SceneReference.h"

namespace Zember::Ostrin::SceneManagement {

std::string SceneReference::SceneName() const {
    // Either separator: scene paths written on any platform name the same scene.
    const auto slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot != std::string::npos && dot > 0) file.erase(dot);
    return file;
}

}  // namespace Zember::Ostrin::SceneManagement
