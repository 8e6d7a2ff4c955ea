#pragma once

namespace Engine {
class Transform;
}

namespace Zember::Ostrin {

class TransformExtensions {
public:
    /// Destroys every direct child object of `node`. As every destroy, it takes effect at
    /// the end of the frame; until then the children are still listed but marked.
    static void DestroyChildren(Engine::Transform& node);
};

}  // namespace Zember::Ostrin
