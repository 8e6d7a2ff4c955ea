#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
}
namespace Halcyra::GamePlay {
class LimitedMultiTypeStack;
}

namespace Halcyra::Level {

/// Shows a helper's "MAX" label while its carry stack is full (the porter's is opened by
/// the stations and counters he stands at; a helper's has nobody to open it).
class FullStackLabel : public Engine::Component {
public:
    Engine::Handle<GamePlay::LimitedMultiTypeStack> stack;
    Engine::Handle<Engine::GameObject> label;

    void LateUpdate() override;
};

}  // namespace Halcyra::Level
