/*
 * Writes a store price onto a purchase button, for the no-ads product on enable and for a chosen
 * product through Setup.
 */
#include "game/monetization/BetterIAPButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEconomy.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::Monetization {

Engine::Button* BetterIAPButton::Btn() {
    // An empty handle triggers a new lookup, so a failed search is repeated on the next call.
    if (!btn) btn = GetComponent<Engine::Button>();
    return btn.get();
}

void BetterIAPButton::OnEnable() {
    UpdateText(NoAdsUtilities::GetProductID());
}

void BetterIAPButton::Setup(const std::string& productID) {
    UpdateText(productID);
}

std::string BetterIAPButton::PriceText(const std::string& localizedPrice,
                                       const std::string& isoCurrencyCode) {
    // With the symbol "$", "3.99" becomes "$3.99"; a code without a known symbol leaves "3.99".
    const auto symbol = Zember::Ostrin::Economy::GameEconomy::CultureInfoFromCurrencyIso(isoCurrencyCode);
    return symbol ? *symbol + localizedPrice : localizedPrice;
}

void BetterIAPButton::UpdateText(const std::string& productID) {
    const InAppPurchaser* purchaser = InAppPurchaser::Instance();
    const auto* metadata = purchaser ? purchaser->GetProductMetadata(productID) : nullptr;
    // An empty price is treated like missing metadata, so the label keeps its current text.
    if (!metadata || metadata->localizedPrice.empty()) return;
    if (Engine::Text* text = priceText.get())
        text->setText(PriceText(metadata->localizedPrice, metadata->isoCurrencyCode));
}

}  // namespace Halcyra::Monetization
