#pragma once

#include "engine/math/Color.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::Level {

/// Colours of the build panel, shared with the tests that look at it.
struct BuildPanelLook {
    static constexpr Engine::Color accent{1.0f, 0.60f, 0.12f, 1.0f};  ///< Both buttons (the HUD's orange).
    static constexpr Engine::Color muted{0.78f, 0.80f, 0.86f,
                                         1.0f};  ///< A button the balance does not cover.
};

/// Builds the build panel under `uiSystems` (after the rest of the HUD, before the money
/// counter): "BuildUI" with the BuildUI component, its closed "BuildUI/Panel" (a dimmed
/// screen that lets touches through to the joystick, the title, and one large rounded card
/// per floor type, "BuildUI/Panel/TYPE", each with its badge, name, price in
/// "TYPE/Price" and the buttons "TYPE/Money" and "TYPE/Video"). The queue starts in the
/// order ROOMS, SPA, POOL, DINER, GYM; the three cards shown take the three slots from the
/// top. `top` is the lower edge of the safe band (canvas units, negative from the top).
void BuildBuildPanel(Engine::GameObject& uiSystems, float top);

}  // namespace Halcyra::Level
