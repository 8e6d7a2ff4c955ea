#include "level/hotel/StackShadow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carrying/LimitedMultiTypeStack.h"

namespace Halcyra::Level {

void StackShadow::LateUpdate() {
    Engine::MeshRenderer* r = shadow.get();
    if (!r) return;
    const bool carrying = stack && !stack->IsEmpty();
    if (r->enabled() != carrying) r->setEnabled(carrying);
    if (!carrying || !anchor) return;
    // Straight below the anchor, on the porter's floor (this object sits at his feet).
    const Engine::Vector3 under = anchor->position();
    Engine::Transform* t = r->transform();
    const Engine::Vector3 feet = transform()->position();
    t->setPosition({under.x, feet.y + 0.03f, under.z});
}

}  // namespace Halcyra::Level
