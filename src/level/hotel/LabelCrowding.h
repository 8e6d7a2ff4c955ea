#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// On the main camera: world labels that stand side by side closer than their width (the
/// prices of a row of stations, of neighbouring rooms) are drawn smaller, just enough that
/// each reads whole instead of being cut by the next. Labels at one spot, one over another,
/// are left as they are: shrinking would not part them.
class LabelCrowding : public Engine::Component {
public:
    float gap = 4.0f;     ///< Kept between neighbours (px). [>= 0]
    float minFit = 0.6f;  ///< Smallest share of its size a label is drawn at. (0, 1]
    float sameRow =
        0.5f;  ///< Share of the lower label's height two labels must share to be neighbours. (0, 1]

    void LateUpdate() override;
};

}  // namespace Halcyra::Level
