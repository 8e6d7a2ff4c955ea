/*
 * Copies the joystick's state onto two images once per LateUpdate: Sync settles which joystick to
 * follow, decides visibility, then sets position, size and corner radius from pixel values. A
 * hidden graphic skips the layout.
 */
#include "game/ui/JoystickGraphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::UI {

void JoystickGraphic::LateUpdate() {
    Sync();
}

void JoystickGraphic::Sync() {
    // An empty handle makes each call search again, so a joystick that appears later is still
    // picked up.
    if (!joystick)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            joystick = world->FindFirstObjectByType<GamePlay::VariableJoystick>(true);
    Engine::RectTransform* baseRect = base.get();
    if (!baseRect) return;
    GamePlay::VariableJoystick* js = joystick.get();
    const bool shown = js && js->isActiveAndEnabled() && !js->joystickClosed && js->graphicShown();
    if (baseRect->gameObject()->activeSelf() != shown) baseRect->gameObject()->SetActive(shown);
    if (!shown) return;
    Engine::Canvas* canvas = baseRect->rootCanvas();
    if (!canvas) return;
    const Engine::CanvasMapping mapping = canvas->mapping();
    // Pixels become canvas units: a radius of 150 at a factor of 2 gives 2 * 150 / 2 = 150 units
    // across.
    const float diameter = 2.0f * js->settings.baseRadius / mapping.factor;
    baseRect->anchorMin = baseRect->anchorMax = {0, 0};
    baseRect->anchoredPosition = mapping.ToCanvas(js->baseCenter());
    baseRect->sizeDelta = {diameter, diameter};
    // Round at any size: the radius follows the diameter the joystick's radius gives.
    if (auto* image = baseRect->GetComponent<Engine::UIImage>()) image->cornerRadius = diameter * 0.5f;
    if (Engine::RectTransform* knob = handle.get()) {
        knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
        // An offset between two pixel positions has no origin to convert, so dividing by the
        // factor is enough.
        knob->anchoredPosition = (js->handlePosition() - js->baseCenter()) / mapping.factor;
        knob->sizeDelta = {diameter * handleToBase, diameter * handleToBase};
        if (auto* image = knob->GetComponent<Engine::UIImage>())
            image->cornerRadius = diameter * handleToBase * 0.5f;
    }
}

}  // namespace Halcyra::UI
