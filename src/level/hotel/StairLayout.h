#pragma once

#include "engine/math/Vector3.h"

namespace Halcyra::Level {

/// Where one step of a flight goes: local to the flight, which climbs along +z from its origin.
struct StairStep {
    Engine::Vector3 localPosition;
    Engine::Vector3 size;  ///< Edge lengths of the step's box.
};

/// The step layout rule of a flight of `count` steps over `totalHeight` × `totalDepth`, with
/// h = totalHeight / count and d = totalDepth / count: step i is (`width`, h, 2d), raised by
/// (i + 0.5) h and moved forward by i d. Each step reaches under the next, so the flight has
/// no gaps, and the last one ends exactly `totalDepth` in. `index` [0, count), `count` [>= 1].
constexpr StairStep StairStepLayout(int index, int count, float width, float totalHeight, float totalDepth) {
    const float h = totalHeight / static_cast<float>(count), d = totalDepth / static_cast<float>(count);
    const float i = static_cast<float>(index);
    return {{0, (i + 0.5f) * h, i * d}, {width, h, 2 * d}};
}

}  // namespace Halcyra::Level
