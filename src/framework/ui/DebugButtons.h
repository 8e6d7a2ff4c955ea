#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Zember::Ostrin::UI {

/// The framework's strip of debug buttons on the left edge of the HUD. A button exists only
/// in a debug build (GameSettings::IsDebugBuild): release builds never carry them.
class DebugButtons {
public:
    DebugButtons() = delete;

    static constexpr float kLeft = 60.0f;   ///< x of the buttons' left edge (canvas units).
    static constexpr float kTop = -120.0f;  ///< y of position 0's top edge below the HUD's top.
    static constexpr float kStep = 90.0f;   ///< Vertical distance per position number.
    static constexpr Engine::Vector2 kSize{225.0f, 80.0f};
    static constexpr Engine::Color kBackground{1.0f, 1.0f, 1.0f, 0.647f};
    static constexpr Engine::Color kLabel{0.3409f, 0.3962f, 0.3226f, 1.0f};

    /// Top-left corner of the button at `position` (canvas units from the parent's top-left).
    static Engine::Vector2 PositionOf(int position) {
        return {kLeft, kTop - kStep * static_cast<float>(position)};
    }

    /// A new object "DebugButton" under `parent` at `position` [>= 0] with `label` that
    /// calls `action` on a click; null (and nothing made) outside a debug build.
    static Engine::GameObject* Add(Engine::Transform& parent, const std::string& label, int position,
                                   std::function<void()> action);
};

}  // namespace Zember::Ostrin::UI
