#include "engine/camera/VirtualCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
long long g_activations = 0;
}

void VirtualCamera::OnEnable() { activationStamp_ = ++g_activations; }
void VirtualCamera::OnDisable() {}

void VirtualCamera::UpdatePose() {
    Transform* t = transform();
    if (Transform* f = follow.get()) t->setPosition(f->position() + followOffset);
    if (Transform* l = lookAt.get()) {
        const Vector3 dir = (l->position() + lookAtOffset) - t->position();
        if (dir.SqrMagnitude() > 1e-10f) t->setRotation(Quaternion::LookRotation(dir));
    }
}

}  // namespace Engine
