#pragma once

namespace Halcyra::GamePlay {

/// One kind of product. The values are part of the game's data; do not renumber.
enum class ProductType { Luggage = 0, Bottle = 1, Stone = 2, Food = 3, Towel = 4, Money = 5 };

const char* ToString(ProductType type);

}  // namespace Halcyra::GamePlay
