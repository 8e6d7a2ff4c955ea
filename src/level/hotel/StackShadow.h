#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine
namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
}

namespace Halcyra::Level {

/// The carried stack's own blob shadow: flat on the floor under the stack's anchor (so it
/// follows the sway), drawn only while the stack holds something.
class StackShadow : public Engine::Component {
public:
    Engine::Handle<GamePlay::LimitedMultiTypeStack> stack;
    Engine::Handle<Engine::Transform> anchor;  ///< The swaying point the stack is laid from.
    Engine::Handle<Engine::MeshRenderer> shadow;

    void LateUpdate() override;
};

}  // namespace Halcyra::Level
