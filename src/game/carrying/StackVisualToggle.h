#pragma once

#include "framework/core/Singleton.h"

namespace Halcyra::GamePlay {

/// Hides all but the first few carried items while the porter rides an elevator, so that a
/// tall pile does not poke through the cabin. Sits on the object whose children are the items.
class StackVisualToggle : public Zember::Ostrin::Singleton<StackVisualToggle> {
public:
    int visualCount = 6;  ///< Items that stay visible. [>= 0]

    static constexpr float kScaleTime = 0.1f;  ///< Shrink and grow (s).

    /// With at least `visualCount` children: every child from the last down to index
    /// `visualCount` stops moving and shrinks to 0.
    void SetVisualsOff();
    /// Grows the same children back to scale 1.
    void SetVisualsOn();
};

}  // namespace Halcyra::GamePlay
