#pragma once

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/core/ProductType.h"

namespace Halcyra::GamePlay {

/// One kind of product, shared by every item of that kind: what lies on counters and
/// stations and what carriers pile on their backs.
class ProductData {
public:
    using ProductType = GamePlay::ProductType;

    /// The item template: an object with a StackableProduct whose `productData` is this.
    Engine::Handle<Engine::GameObject> productTemplate;
    ProductType type = ProductType::Luggage;
    int productWeight = 10;  ///< Weight in a carry stack column (a column holds 30 by default). [>= 0]
    float yRotation = 0.0f;  ///< Added to the item's turn in a carry stack (degrees).
    float xOffset = 1.0f;    ///< Extent along a product stack's right axis (units). [> 0]
    /// Extent along the up axis (units); also the item's height in a carry stack pile. [> 0]
    float yOffset = 0.5f;
    float zOffset = 1.0f;  ///< Extent along a product stack's back axis (units). [> 0]

    /// Money one item is worth when processed: the product table's value for the four
    /// goods, 0 for luggage and money.
    int Value() const;
    /// `Value()`; the floor does not change it.
    int CalculatedValue(int floorNumber) const;
    /// Seconds a process station takes per item: the product table's time for the four
    /// goods, 0 for the other kinds.
    float ProcessTime() const;
};

/// The shared record as items and stacks hold it.
using ProductDataPtr = std::shared_ptr<const ProductData>;

}  // namespace Halcyra::GamePlay
