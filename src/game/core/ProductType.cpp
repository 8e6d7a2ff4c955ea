/*
 * Maps each product kind to its name as a string literal, which callers must not free.
 */
#include "game/core/ProductType.h"

namespace Halcyra::GamePlay {

const char* ToString(ProductType type) {
    switch (type) {
        case ProductType::Luggage:
            return "Luggage";
        case ProductType::Bottle:
            return "Bottle";
        case ProductType::Stone:
            return "Stone";
        case ProductType::Food:
            return "Food";
        case ProductType::Towel:
            return "Towel";
        case ProductType::Money:
            return "Money";
    }
    // A number outside 0 to 5, say 6 cast to the type, ends here.
    return "?";
}

}  // namespace Halcyra::GamePlay
