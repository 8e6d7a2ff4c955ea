#pragma once

#include "engine/math/Color.h"
#include "level/HudBuilder.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::Level {

/// Colours of the elevator panel, shared with the tests that look at it.
struct ElevatorPanelLook {
    static constexpr Engine::Color card{0.97f, 0.97f, 1.0f, 1.0f};       ///< The panel card.
    static constexpr Engine::Color row{0.88f, 0.92f, 0.99f, 1.0f};       ///< A storey button.
    static constexpr Engine::Color plate{1.0f, 1.0f, 1.0f, 1.0f};        ///< Number plate, default.
    static constexpr Engine::Color disabled{0.70f, 0.72f, 0.78f, 1.0f};  ///< Number plate, not built.
    static constexpr Engine::Color video{0.20f, 0.55f, 0.96f, 1.0f};     ///< The video marker.
    static constexpr Engine::Color gold{0.98f, 0.76f, 0.18f, 1.0f};      ///< The padlock.
    static constexpr Engine::Color exit{0.95f, 0.34f, 0.36f, 1.0f};      ///< The exit button.
};

/// Builds the elevator panel under the HUD root `uiSystems` (after BuildHud): "ElevatorUI"
/// with the `ElevatorUI`, and under it the panel "Panel": a dimmed "Background" that takes
/// every touch, the "Card" with the title, the scrolling "Card/Column" (viewport with a
/// RectMask and ScrollColumn) whose content "Card/Column/Floors" holds one button per storey,
/// "Floor 25" at the top down to "Floor 0" (the lobby, "L") at the bottom, each with its
/// "Plate/Number", "Kind", "Padlock", "Video" and "Video/Ring", and the "Card/ExitButton"
/// (so "UISystems/ElevatorUI/Panel/Card/Column/Floors/Floor 2" presses storey 2), and the
/// "Card/Column/Floors/More" line over them. The panel is built active and closes when the
/// scene starts, so that every button is created (and loaded) with the scene; each time it
/// opens, an ElevatorPanelLayout beside the `ElevatorUI` lists the built storeys and the next
/// two to build and fits the card to them.
void BuildElevatorPanel(Engine::GameObject& uiSystems, const HudSettings& settings = {});

}  // namespace Halcyra::Level
