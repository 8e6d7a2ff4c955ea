#pragma once

#include "engine/scene/Component.h"

namespace Zember::Ostrin::SceneManagement {

/// On a restart button: a click reloads the current level scene, without the loading scene.
class RestartScene : public Engine::Component {
public:
    /// The button's click response.
    void OnClick();
};

}  // namespace Zember::Ostrin::SceneManagement
