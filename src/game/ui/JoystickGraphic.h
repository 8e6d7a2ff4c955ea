#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine
namespace Halcyra::GamePlay {
class VariableJoystick;
}

namespace Halcyra::UI {

/// Draws the joystick: a base and a handle image placed every frame where the joystick's
/// base and handle are, shown only while the joystick shows its graphic.
///
/// The joystick works in window pixels (y up) and the canvas in its own units, so each
/// position is taken through the canvas's mapping, and the base is sized to the
/// joystick's radius in pixels divided by the canvas's scale factor.
class JoystickGraphic : public Engine::Component {
public:
    /// The joystick to follow; empty: the scene's, found on first use.
    Engine::Handle<GamePlay::VariableJoystick> joystick;
    /// The base, anchored at the bottom-left corner of a full-screen parent.
    Engine::Handle<Engine::RectTransform> base;
    /// The handle, a child of the base anchored at its centre.
    Engine::Handle<Engine::RectTransform> handle;
    float handleToBase = 0.45f;  ///< Handle diameter per base diameter. (0, 1]

    /// Places and shows or hides the graphic.
    void Sync();
    void LateUpdate() override;
};

}  // namespace Halcyra::UI
