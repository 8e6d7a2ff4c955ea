#pragma once

#include "engine/scene/Component.h"
#include "game/carrying/ProductData.h"

namespace Halcyra::GamePlay {

/// Marks an object as a product item of one kind.
class StackableProduct : public Engine::Component {
public:
    ProductDataPtr productData;  ///< The kind; shared by all items of it.

    /// The kind's type; `Luggage` for an item without data.
    ProductType Type() const { return productData ? productData->type : ProductType::Luggage; }
};

}  // namespace Halcyra::GamePlay
