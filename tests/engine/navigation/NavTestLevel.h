#pragma once

// A hotel of boxes for navigation tests and benchmarks: storeys of `width` × `depth` on
// layers 6, 7, ...; every storey above the lobby has a stairwell cut out of its slab, and the
// straight stair up to it (14 steps of 0.25 over 8 units along +x) belongs to that storey.
// Storey k's floor top is at y = k × storeyHeight. On storey k ≥ 1 the stair from below
// arrives at x = stairX + stairLength, and the stair further up leaves at x = stairX.

#include <string>
#include <vector>

#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/GameObject.h"

namespace Engine::NavTest {

struct HotelLayout {
    int storeys = 2;
    float width = 40.0f;
    float depth = 20.0f;
    float storeyHeight = 3.5f;
    float slab = 0.3f;
    float stairX = 10.0f;
    float stairZ = 16.0f;
    float stairLength = 8.0f;
    float stairWidth = 4.0f;
    int steps = 14;
    int layerBase = 6;
};

inline NavMeshSource* AddBox(GameObject& parent, const std::string& name, Vector3 min, Vector3 max,
                             bool walkable = true) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->setLayer(parent.layer());
    auto* src = go->AddComponent<NavMeshSource>();
    src->SetBox((min + max) * 0.5f, max - min);
    src->setWalkable(walkable);
    return src;
}

/// Storey k as a root object at height k × storeyHeight; inactive when `active` is false.
inline GameObject* AddStorey(const HotelLayout& h, int k, bool active = true) {
    GameObject* s = GameObject::Create("Storey " + std::to_string(k));
    s->setLayer(h.layerBase + k);
    s->transform()->setPosition({0, static_cast<float>(k) * h.storeyHeight, 0});
    if (!active) s->SetActive(false);
    const float t = h.slab;
    if (k == 0) {
        AddBox(*s, "Slab", {0, -t, 0}, {h.width, 0, h.depth});
        return s;
    }
    const float x0 = h.stairX, x1 = h.stairX + h.stairLength, z0 = h.stairZ, z1 = h.stairZ + h.stairWidth;
    AddBox(*s, "Slab A", {0, -t, 0}, {h.width, 0, z0});
    AddBox(*s, "Slab B", {0, -t, z0}, {x0, 0, h.depth});
    AddBox(*s, "Slab C", {x1, -t, z0}, {h.width, 0, h.depth});
    const float rise = h.storeyHeight / static_cast<float>(h.steps);
    const float run = h.stairLength / static_cast<float>(h.steps);
    for (int i = 0; i < h.steps; ++i) {
        // Thin treads rather than solid blocks, so the stair below keeps its head room.
        const float top = -h.storeyHeight + static_cast<float>(i + 1) * rise;
        AddBox(*s, "Step " + std::to_string(i), {x0 + static_cast<float>(i) * run, top - t, z0},
               {x0 + static_cast<float>(i + 1) * run, top, z1});
    }
    return s;
}

inline std::vector<GameObject*> BuildHotel(const HotelLayout& h, int activeStoreys = -1) {
    std::vector<GameObject*> storeys;
    for (int k = 0; k < h.storeys; ++k)
        storeys.push_back(AddStorey(h, k, activeStoreys < 0 || k < activeStoreys));
    return storeys;
}

}  // namespace Engine::NavTest
