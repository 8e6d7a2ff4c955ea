#include "engine/navigation/NavCrowd.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

#include "engine/navigation/NavMeshData.h"

namespace Engine {

void NavCrowd::CrowdDeleter::operator()(dtCrowd* c) const {
    dtFreeCrowd(c);
}

NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMeshData& data, int capacity, float maxAgentRadius) {
    auto c = std::make_unique<NavCrowd>(Key{});
    c->crowd_.reset(dtAllocCrowd());
    // Detour derives two things from this radius: neighbour grid cells of three times it,
    // and the box in which an added agent is looked up on the surface (2r, 1.5r, 2r). Cells
    // of 6 units keep each neighbour query to a few cells; the lookup box is then set back
    // to the real radius, since agents are added at points already snapped onto the surface
    // and a box that reaches the next storey only costs time.
    constexpr float kGridRadius = 2.0f;
    if (!c->crowd_ || !c->crowd_->init(capacity, std::max(maxAgentRadius, kGridRadius), data.mesh()))
        return nullptr;
    // getQueryHalfExtents() exposes the crowd's own (non-const) array read-only.
    float* extents = const_cast<float*>(c->crowd_->getQueryHalfExtents());
    extents[0] = maxAgentRadius * 2.0f;
    extents[1] = maxAgentRadius * 1.5f;
    extents[2] = maxAgentRadius * 2.0f;
    c->capacity_ = capacity;
    c->maxAgentRadius_ = maxAgentRadius;
    // The four presets of the Detour crowd sample: more direction divisions, rings and
    // refinement depth sample more candidate velocities (better paths around others, more
    // time per agent).
    struct Preset {
        unsigned char divs, rings, depth;
    };
    static constexpr Preset kPresets[kPresetCount] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < kPresetCount; ++i) {
        dtObstacleAvoidanceParams p = *c->crowd_->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kPresets[i].divs;
        p.adaptiveRings = kPresets[i].rings;
        p.adaptiveDepth = kPresets[i].depth;
        c->crowd_->setObstacleAvoidanceParams(i, &p);
    }
    return c;
}

}  // namespace Engine
