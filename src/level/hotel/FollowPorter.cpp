/*
 * Aims the virtual camera beside it at the player object once, in Start, so that object must
 * already be in the scene.
 */
#include "level/hotel/FollowPorter.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Halcyra::Level {

void FollowPorter::Start() {
    auto* vcam = GetComponent<Engine::VirtualCamera>();
    if (!vcam) return;
    Engine::World& world = Engine::World::Current();
    Engine::GameObject* porter = world.FindWithTag("Player");
    // The tag wins; the name is only a fallback.
    if (!porter) porter = world.Find("Player");
    if (!porter) return;
    vcam->follow = porter->transform();
    vcam->lookAt = porter->transform();
}

}  // namespace Halcyra::Level
