#pragma once

#include "engine/math/Color.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Halcyra::Level {

/// The hotel staff's look: a uniform and cap in the staff colour, arms on pivots, a blob
/// shadow. The porter, bellboys and helpers share it and differ in colour and height.
struct StaffLook {
    Engine::Color uniform{0.85f, 0.16f, 0.18f};  ///< Jacket and cap crown (rgb).
    Engine::Color trim{0.16f, 0.18f, 0.42f};     ///< Cap brim, collar, trousers (rgb).
    Engine::Color skin{0.96f, 0.80f, 0.66f};     ///< (rgb)
    float height = 2.2f;  ///< Feet to the top of the cap (units); the parts scale with it. [> 0]
    /// Arm angle while carrying (degrees about x; negative reaches forward, positive behind).
    float carryArmPitch = -75.0f;
    float stopSquash = 0.0f;  ///< Squash when the walk stops (fraction of height). [0, 0.3]
};

/// Adds the staff figure to `character` (feet at its origin, facing +z): the "Shadow" on the
/// character itself, and a "Model" child with "Legs", "Body", "Head", "Cap", "Brim", "Nose"
/// and the arm pivots "Arm L" and "Arm R" (each with its "Arm" and "Hand"), an Animator and
/// the walk pose (bob, lean, swing, arms out while carrying). Returns the model.
Engine::GameObject* BuildStaffModel(Engine::World& world, Engine::GameObject& character,
                                    const StaffLook& look);

}  // namespace Halcyra::Level
