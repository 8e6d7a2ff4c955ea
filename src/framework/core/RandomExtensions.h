#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Zember::Ostrin {

/// Weighted random choice over the engine's seeded random source.
class RandomExtensions {
public:
    /// Index chosen with probability weight / total: the first index whose running sum of
    /// weights exceeds a whole number drawn uniformly from [0, total). 0 when every weight is
    /// 0 (or there are none). Negative weights count as 0, so they can never drive the total
    /// below a draw and pick an index that has no weight.
    static std::size_t GetWeightedRandomIndex(std::span<const int> weights);

    /// The item at the weighted index. Weights past the last item are ignored; items without
    /// a weight weigh 0. A default value for an empty item list.
    template <class T>
    static T GetWeightedRandomItem(const std::vector<T>& items, std::span<const int> weights) {
        if (items.empty()) return T{};
        const std::size_t n = weights.size() < items.size() ? weights.size() : items.size();
        const std::size_t index = GetWeightedRandomIndex(weights.first(n));
        return items[index];
    }
    template <class T>
    static T GetWeightedRandomItem(const std::vector<T>& items, const std::vector<int>& weights) {
        return GetWeightedRandomItem(items, std::span<const int>(weights));
    }
};

}  // namespace Zember::Ostrin
