#include "engine/render/MeshRenderer.h"

#include "engine/scene/World.h"

namespace Engine {
namespace {

std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}

}  // namespace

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
    return List();
}

void MeshRenderer::OnEnable() {
    if (listIndex_ >= 0) return;
    auto& list = List();
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
    world_ = World::CurrentOrNull();
    // Unwatched while unlisted: whatever moved meanwhile is read afresh.
    pose_.valid = false;
    pose_.Watch(*transform());
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    // Swap-remove keeps enabling and disabling O(1) for pools that toggle many objects.
    const auto index = static_cast<std::size_t>(listIndex_);
    MeshRenderer* last = list.back();
    list[index] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
    world_ = nullptr;
    pose_.Unwatch();
}

}  // namespace Engine
