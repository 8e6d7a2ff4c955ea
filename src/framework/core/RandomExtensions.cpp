/*
 * Sums the positive weights, draws a number below that total and walks the list again to the entry
 * the draw falls in.
 */
#include "framework/core/RandomExtensions.h"

#include <climits>
#include <cstdint>

#include "engine/core/Random.h"

namespace Zember::Ostrin {

std::size_t RandomExtensions::GetWeightedRandomIndex(std::span<const int> weights) {
    std::int64_t total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total > INT_MAX) total = INT_MAX;  // data never gets near; the draw stays in int
    const int r = total > 0 ? Engine::Random::Range(0, static_cast<int>(total)) : 0;
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i] > 0 ? weights[i] : 0;
        // Weights {2, 0, 3} with r = 2: the sums 2, 2, 5 first exceed it at index 2.
        if (running > r) return i;
    }
    return 0;
}

}  // namespace Zember::Ostrin
