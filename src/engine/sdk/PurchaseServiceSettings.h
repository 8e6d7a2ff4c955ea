#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// How the purchase service stand-in behaves (`--store FILE`, docs/STORE.md).
struct PurchaseServiceSettings {
    struct Product {
        std::string id;
        std::map<std::string, std::string> prices;  ///< ISO code → decimal text, e.g. "USD" → "3.99".
        std::string title;
        bool available = true;
    };
    std::string platform = "iOS";  ///< "iOS", "macOS" (restore), "Android", "Windows", "Linux".
    std::string currency = "USD";  ///< The storefront's currency: which price of each product is shown.
    double initDelay = 0.5;        ///< Seconds from Initialize to its outcome. [0, 3600]
    std::string initFailure;       ///< Empty, or the name of an initialisation failure.
    std::vector<Product> products;
    /// Outcomes of the next purchases, in order, answered after `answerDelay` without the sheet:
    /// "buy", "cancel" or "fail:REASON". Purchases after the list wait on the sheet.
    std::vector<std::string> nextPurchases;
    double answerDelay = 0.5;        ///< [0, 3600]
    double restoreDelay = 0.5;       ///< [0, 3600]
    std::vector<std::string> owned;  ///< Products the account owns before the first run.

    /// Reads a settings document; every field is optional. Unknown fields, wrong types, bad
    /// prices, currencies, platforms and reasons are refused with the field's name.
    static Result<PurchaseServiceSettings> FromJson(std::string_view json, std::string_view sourceName);
};

}  // namespace Engine
