#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// Dresses a guest group when it arrives: every member's clothes in one colour drawn for
/// the group, and a skin tone drawn per member. Parts are found by name ("Body", "Arm L/Arm",
/// "Arm R/Arm" for clothes, "Head" for skin) under each guest's "Model".
class GuestGroupLook : public Engine::Component {
public:
    std::vector<Engine::Color> clothingColors;  ///< [>= 1 entry]
    std::vector<Engine::Color> skinColors;      ///< [>= 1 entry]

    void Awake() override;

    /// The colour the group was dressed in (for tests and scripts).
    Engine::Color clothing() const { return clothing_; }

private:
    Engine::Color clothing_{};
};

}  // namespace Halcyra::Level
