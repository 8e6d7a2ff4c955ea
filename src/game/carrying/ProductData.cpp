/*
 * Looks up a product's worth and processing time by its type in the shared product tables. The
 * tables are read at each call and nothing is cached here, so a changed table value shows at the
 * next call.
 */
#include "game/carrying/ProductData.h"

#include "game/config/ConfigurableProductData.h"

namespace Halcyra::GamePlay {

using RemoteSet::ConfigurableProductData;

int ProductData::Value() const {
    switch (type) {
        case ProductType::Bottle:
            return ConfigurableProductData::BaseBottleValue;
        case ProductType::Stone:
            return ConfigurableProductData::BaseStoneValue;
        case ProductType::Food:
            return ConfigurableProductData::BaseFoodValue;
        case ProductType::Towel:
            return ConfigurableProductData::BaseTowelValue;
        case ProductType::Luggage:
        case ProductType::Money:
            break;
    }
    // Luggage and Money have no table entry and end up here. They are named in the switch instead
    // of covered by a default, so a compiler can warn when a new type is left out.
    return 0;
}

int ProductData::CalculatedValue(int /*floorNumber*/) const {
    return Value();
}

float ProductData::ProcessTime() const {
    switch (type) {
        case ProductType::Bottle:
            return ConfigurableProductData::BottleProcessTime;
        case ProductType::Stone:
            return ConfigurableProductData::StoneProcessTime;
        case ProductType::Food:
            return ConfigurableProductData::FoodProcessTime;
        case ProductType::Towel:
            return ConfigurableProductData::TowelProcessTime;
        case ProductType::Luggage:
        case ProductType::Money:
            break;
    }
    return 0.0f;
}

}  // namespace Halcyra::GamePlay
