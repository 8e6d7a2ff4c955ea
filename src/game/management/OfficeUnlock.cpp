/*
 * Shows an office's scene object, either growing from a smaller scale or at full size at once.
 */
#include "game/management/OfficeUnlock.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

// An office without a parent is shown through its own object.
Engine::GameObject* OfficeObject(Engine::Component& office) {
    Engine::Transform* parent = office.transform()->parent();
    return parent ? parent->gameObject() : office.gameObject();
}

}  // namespace

void GrowOffice(Engine::Component& office, float fromScale, float duration, int tweenId) {
    Engine::GameObject* root = OfficeObject(office);
    root->SetActive(true);
    Engine::Transform* t = root->transform();
    // Stops a tween still running on this transform, which would otherwise compete with the new
    // one for the scale.
    Engine::Tweens::KillTarget(t);
    t->setLocalScale(Engine::Vector3{fromScale, fromScale, fromScale});
    Engine::Tweens::Scale(t, 1.0f, duration).SetId(tweenId);
}

void ShowOffice(Engine::Component& office) {
    Engine::GameObject* root = OfficeObject(office);
    root->SetActive(true);
    root->transform()->setLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
}

}  // namespace Halcyra::GamePlay::HotelManagement
