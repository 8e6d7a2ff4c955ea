#pragma once

namespace Engine {
class GameObject;
}

namespace Zember::Ostrin {

class SceneObjectExtension {
public:
    /// Puts `object` and every descendant, active or not, on scene layer `layer` [0, 31],
    /// so that a thing moved between storeys is drawn and hidden with its new storey.
    static void SetLayerRecursively(Engine::GameObject& object, int layer);
};

}  // namespace Zember::Ostrin
