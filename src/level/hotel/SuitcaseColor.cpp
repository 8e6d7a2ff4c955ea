/*
 * Picks one random colour on waking and gives it to all the live shell renderers. An empty colour
 * list leaves them unchanged.
 */
#include "level/hotel/SuitcaseColor.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"

namespace Halcyra::Level {

void SuitcaseColor::Awake() {
    if (colors.empty()) return;
    const Engine::Color c =
        colors[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
    for (const auto& h : shell)
        if (Engine::MeshRenderer* r = h.get()) r->colorOverride = c;
}

void SuitcaseColor::OnCloned(const Engine::CloneContext& context) {
    // Points the copied handles at the clone's own parts, so that it does not tint the template's.
    for (auto& h : shell) h = context.Remap(h);
}

}  // namespace Halcyra::Level
