/*
 * Forwards clicks and usability to the Button on the same object and drives pulse animations on
 * its scale. The button is reached through Btn, and without one the listener calls do nothing.
 * Each animation call starts from ResetScale, so pulses never stack.
 */
#include "shared/BetterButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "framework/haptics/HapticManager.h"

namespace Brantwick {

Engine::Button* BetterButton::Btn() {
    // An empty handle is looked up again on each call, so a button added later is still found.
    if (!btn) btn = GetComponent<Engine::Button>();
    return btn.get();
}

void BetterButton::AddListener(const void* owner, Engine::UIEvent<>::Function action, std::uintptr_t tag) {
    if (Engine::Button* b = Btn()) b->onClick.AddListener(owner, std::move(action), tag);
}

void BetterButton::RemoveListener(const void* owner, std::uintptr_t tag) {
    if (Engine::Button* b = Btn()) b->onClick.RemoveListener(owner, tag);
}

void BetterButton::RemoveAllListener() {
    if (Engine::Button* b = Btn()) b->onClick.RemoveAllListeners();
}

void BetterButton::ResetScale() {
    // The tweens must be stopped first, or a running one would overwrite the scale again.
    Engine::Tweens::KillTarget(transform());
    transform()->setLocalScale({1, 1, 1});
}

void BetterButton::StartAnimation() {
    ResetScale();
    Engine::Tweens::Scale(transform(), maxScale, duration)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine);
}

void BetterButton::PressAnimation() {
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::RigidImpact);
    ResetScale();
    Engine::Tweens::Scale(transform(), maxScale, duration * 0.5f)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine);
}

void BetterButton::StopAnimation() {
    ResetScale();
}

bool BetterButton::interactable() {
    Engine::Button* b = Btn();
    return b && b->interactable();
}

void BetterButton::setInteractable(bool value) {
    const bool usable = value && !immediatlyNonInterectable;
    if (Engine::Button* b = Btn()) b->setInteractable(usable);
    ShowOverlays(!usable);
}

void BetterButton::SetImmediatlyNonInterectable(bool value) {
    immediatlyNonInterectable = value;
    ShowOverlays(value);
}

void BetterButton::ShowOverlays(bool shown) {
    // Empty handles in the list are skipped.
    for (const auto& overlay : interactableOverlayImage)
        if (Engine::UIImage* image = overlay.get()) image->gameObject()->SetActive(shown);
}

}  // namespace Brantwick
