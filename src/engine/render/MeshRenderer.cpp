/*
 * Keeps one process-wide list of enabled renderers, with the world and cached layer bits of each
 * in parallel arrays and a count per world beside them. OnEnable appends an entry; OnDisable and
 * the destructor remove it through Unlist. listIndex_ ties a renderer to its entry and is negative
 * while unlisted, so repeating either step does nothing.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace Engine {

// The place in the list and the watch belong to the original, so they are not copied.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), shape(other.shape), material(other.material), colorOverride(other.colorOverride) {}

MeshRenderer::~MeshRenderer() {
    Unlist();
}

Color MeshRenderer::EffectiveColor() const {
    if (colorOverride) return *colorOverride;
    return material ? material->baseColor : Color::White();
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Listed().renderers;
}

MeshRenderer::Listings& MeshRenderer::Listed() {
    static Listings listings;
    return listings;
}

int MeshRenderer::Listings::CountOf(const World* world) const {
    for (const auto& [w, n] : perWorld)
        if (w == world) return n;
    return 0;
}

void MeshRenderer::PoseWatch::OnTransformChanged(bool /*parentChanged*/) {
    owner.poseRead_ = false;
    if (owner.listIndex_ >= 0) Listed().layerBits[static_cast<std::size_t>(owner.listIndex_)] = kUnread;
}

void MeshRenderer::OnEnable() {
    if (listIndex_ >= 0) return;
    Listings& listed = Listed();
    listIndex_ = static_cast<int>(listed.renderers.size());
    world_ = World::CurrentOrNull();
    listed.renderers.push_back(this);
    listed.worlds.push_back(world_);
    listed.layerBits.push_back(kUnread);
    auto counted = std::find_if(listed.perWorld.begin(), listed.perWorld.end(),
                                [&](const auto& entry) { return entry.first == world_; });
    if (counted == listed.perWorld.end())
        listed.perWorld.emplace_back(world_, 1);
    else
        ++counted->second;
    // Unwatched while unlisted: whatever moved meanwhile is read afresh.
    poseRead_ = false;
    watch_.Watch(*transform());
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    if (listIndex_ < 0) return;
    Listings& listed = Listed();
    auto counted = std::find_if(listed.perWorld.begin(), listed.perWorld.end(),
                                [&](const auto& entry) { return entry.first == world_; });
    // The entry exists because OnEnable counted this renderer under the same world_, stored then
    // so that a later change of current world cannot misdirect the decrement.
    if (--counted->second == 0) listed.perWorld.erase(counted);
    // Swap-remove keeps enabling and disabling O(1) for pools that toggle many objects.
    const auto index = static_cast<std::size_t>(listIndex_);
    MeshRenderer* last = listed.renderers.back();
    listed.renderers[index] = last;
    listed.worlds[index] = listed.worlds.back();
    listed.layerBits[index] = listed.layerBits.back();
    // With A, B, C listed, removing A moves C to index 0, so C must learn its new index. When this
    // is itself the last entry, the line writes its own listIndex_, which is why -1 is set only
    // afterwards.
    last->listIndex_ = listIndex_;
    listed.renderers.pop_back();
    listed.worlds.pop_back();
    listed.layerBits.pop_back();
    listIndex_ = -1;
    world_ = nullptr;
    watch_.Unwatch();
}

}  // namespace Engine
