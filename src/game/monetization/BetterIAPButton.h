#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Halcyra::Monetization {

/// A purchase button that shows the store's price of its product: the currency symbol of the
/// store's ISO code followed by the price written in the invariant culture ("$3.99").
class BetterIAPButton : public Engine::Component {
public:
    Engine::Handle<Engine::Button> btn;  ///< Taken from its own object when first asked.
    Engine::Handle<Engine::Text> priceText;

    Engine::Button* Btn();
    /// Shows the product's price.
    void Setup(const std::string& productID);
    /// The price text from the product's store metadata; left as it is without metadata.
    void UpdateText(const std::string& productID);
    /// The text for a price and its ISO code: the symbol (when one is known) and the price.
    static std::string PriceText(const std::string& localizedPrice, const std::string& isoCurrencyCode);

    void OnEnable() override;
};

}  // namespace Halcyra::Monetization
