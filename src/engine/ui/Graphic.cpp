/*
 * Hands out the tinted colour and resets the tint, so a second call without SetTint returns plain
 * `color`.
 */
#include "engine/ui/Graphic.h"

namespace Engine {

Color Graphic::TakeDrawColor() const {
    const Color c = Multiply(color, tint_);
    tint_ = Color::White();
    return c;
}

}  // namespace Engine
