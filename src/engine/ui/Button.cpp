/*
 * Turns a button's interactable and pressed flags into click calls and a tint, which ApplyTint
 * hands to the chosen graphic or to the one on its own object.
 */
#include "engine/ui/Button.h"

#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::setInteractable(bool value) {
    interactable_ = value;
    // Otherwise a press held while disabling would show the pressed tint again after re-enabling.
    if (!value) pressed_ = false;
}

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

Color Button::CurrentTint() const {
    if (!interactable_) return colors.disabled;
    return pressed_ ? colors.pressed : colors.normal;
}

void Button::ApplyTint() const {
    const Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (target) target->SetTint(CurrentTint());
}

void Button::OnCloned(const CloneContext& context) {
    targetGraphic = context.Remap(targetGraphic);
}

}  // namespace Engine
