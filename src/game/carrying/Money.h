#pragma once

#include "game/carrying/StackableProduct.h"

namespace Halcyra::GamePlay {

/// One money bundle on a pile: a product worth `Value`, produced on a storey that books it
/// as uncollected until the porter picks it up.
class Money : public StackableProduct {
public:
    int Value = 5;  ///< Money the bundle credits. [>= 0]
};

}  // namespace Halcyra::GamePlay
