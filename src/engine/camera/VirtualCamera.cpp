/*
 * Keeps one process-wide list of enabled cameras, ordered by latest activation, and poses a camera
 * from its targets.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
long long g_activations = 0;

std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> enabled;
    return enabled;
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return Registry();
}

void VirtualCamera::OnEnable() {
    activationStamp_ = ++g_activations;
    // Unlisting first keeps a single entry per camera when it is enabled twice.
    Unlist();
    Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
    Unlist();
}

VirtualCamera::~VirtualCamera() {
    Unlist();
}

void VirtualCamera::Unlist() {
    std::erase(Registry(), this);
}

void VirtualCamera::UpdatePose() {
    Transform* t = transform();
    // Position comes first because the aim below starts from it.
    if (Transform* f = follow.get()) t->setPosition(f->position() + followOffset);
    if (Transform* l = lookAt.get()) {
        const Vector3 dir = (l->position() + lookAtOffset) - t->position();
        // Within about 1e-5 units there is no usable direction, so the rotation stays.
        if (dir.SqrMagnitude() > 1e-10f) t->setRotation(Quaternion::LookRotation(dir));
    }
}

}  // namespace Engine
