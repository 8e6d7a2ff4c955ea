#include "framework/core/SceneObjectExtension.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Zember::Ostrin {

void SceneObjectExtension::SetLayerRecursively(Engine::GameObject& object, int layer) {
    // Checked once here: a bad layer would otherwise log once per descendant.
    if (layer < 0 || layer > 31) {
        Engine::Log::Error("A layer must be in 0..31", &object);
        return;
    }
    object.setLayer(layer);
    for (const auto& child : object.children()) SetLayerRecursively(*child, layer);
}

}  // namespace Zember::Ostrin
