/*
 * Swaps the materials of an object's renderers to grey and back. Collecting stores each renderer's
 * material and colour override by instance id, and both switches walk the collected handles,
 * skipping any that are empty. Restoring before anything was collected changes nothing, since the
 * list is still empty.
 */
#include "game/unlocks/ColorSwitcher.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"

namespace Halcyra::GamePlay::UnlockSystem {

void ColorSwitcher::Awake() {
    if (shouldColorChange && !collected_) CollectRenderers();
}

// Must run while the renderers wear their own materials: a call while they are grey would store
// grey as the original.
void ColorSwitcher::CollectRenderers() {
    collected_ = true;
    renderers.clear();
    rendererMaterials.clear();
    colorOverrides_.clear();
    for (Engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        if (r->GetComponent<Engine::WorldText>()) {
            // The empty handle keeps the list in step with the search order; both switches pass
            // over it, so the text keeps its look.
            renderers.emplace_back();
            continue;
        }
        renderers.emplace_back(r);
        rendererMaterials[r->GetInstanceID()] = r->material;
        colorOverrides_[r->GetInstanceID()] = r->colorOverride;
    }
}

void ColorSwitcher::SetGrey() {
    // A thing that starts unlocked by the scene never collected; grey needs the originals kept.
    if (!collected_) CollectRenderers();
    for (const auto& r : renderers)
        if (Engine::MeshRenderer* renderer = r.get()) {
            renderer->material = greyMaterial;
            renderer->colorOverride.reset();
        }
}

void ColorSwitcher::SetOriginal() {
    for (const auto& r : renderers)
        if (Engine::MeshRenderer* renderer = r.get()) {
            auto it = rendererMaterials.find(renderer->GetInstanceID());
            if (it != rendererMaterials.end()) renderer->material = it->second;
            auto colour = colorOverrides_.find(renderer->GetInstanceID());
            if (colour != colorOverrides_.end()) renderer->colorOverride = colour->second;
        }
}

}  // namespace Halcyra::GamePlay::UnlockSystem
