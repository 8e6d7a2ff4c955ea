#include "framework/core/TransformExtensions.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Zember::Ostrin {

void TransformExtensions::DestroyChildren(Engine::Transform& node) {
    // Between frames a destroy frees at once and shrinks the list; walk a copy.
    std::vector<Engine::GameObject*> children;
    for (const auto& child : node.gameObject()->children()) children.push_back(child.get());
    Engine::World& world = Engine::World::Current();
    for (Engine::GameObject* child : children) world.Destroy(child);
}

}  // namespace Zember::Ostrin
