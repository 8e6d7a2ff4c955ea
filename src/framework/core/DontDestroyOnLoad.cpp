/*
 * Forwards the component's own game object to the current world during Awake.
 */
#include "framework/core/DontDestroyOnLoad.h"

#include "engine/scene/World.h"

namespace Zember::Ostrin {

void DontDestroyOnLoad::Awake() {
    Engine::World::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace Zember::Ostrin
