#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class MeshRenderer;
}

namespace Halcyra::GamePlay::UnlockSystem {

/// Shows the thing behind an unlock zone in grey while it is locked. The engine's
/// renderers carry one material each and there are no skinned meshes, so a renderer's
/// "material array" is its one material.
class ColorSwitcher : public Engine::Component {
public:
    /// Collected from the object and its children (inactive ones too) when created; an
    /// entry stays empty where the renderer's object carries a world text.
    std::vector<Engine::Handle<Engine::MeshRenderer>> renderers;
    /// Each collected renderer's material as it was when collected, by instance id.
    std::unordered_map<int, Engine::MaterialHandle> rendererMaterials;
    Engine::MaterialHandle greyMaterial;  ///< Worn while locked.
    bool shouldColorChange = true;        ///< Greyed while locked; cleared once restored.

    void Awake() override;
    /// Every collected renderer wears `greyMaterial`.
    void SetGrey();
    /// Every collected renderer gets its stored material back.
    void SetOriginal();
    /// Collects the renderers now (Awake does it when `shouldColorChange` is set); a second
    /// call replaces the lists.
    void CollectRenderers();

private:
    // A per-renderer colour replaces the material's; grey must hide it as well.
    std::unordered_map<int, std::optional<Engine::Color>> colorOverrides_;
    bool collected_ = false;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
