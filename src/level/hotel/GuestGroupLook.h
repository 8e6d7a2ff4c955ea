#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// Dresses a guest group when it arrives: every member's clothes in one colour drawn for
/// the group (never the one of the group before), and a skin tone drawn per member. Parts are found by name
/// ("Body", "Arm L/Arm", "Arm R/Arm" for clothes, "Head" for skin) under each guest's "Model".
class GuestGroupLook : public Engine::Component {
public:
    std::vector<Engine::Color> clothingColors;  ///< [>= 1 entry]
    std::vector<Engine::Color> skinColors;      ///< [>= 1 entry]

    void Awake() override;

    /// The colour the group was dressed in (for tests and scripts).
    Engine::Color clothing() const { return clothing_; }

    /// Forgets the last group's colour (process-wide state; the test reset calls it).
    static void ResetProcessState() { lastClothing_ = -1; }

private:
    Engine::Color clothing_{};
    /// The entry the group before was dressed in: the next group takes another one, so that
    /// consecutive groups never look alike.
    static inline int lastClothing_ = -1;
};

}  // namespace Halcyra::Level
