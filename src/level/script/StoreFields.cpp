/*
 * Registers what a script can read about purchases, plus two object fields: the text of a label
 * and the last clicked place of the no-ads prompt. The "Store" fields are virtual and query the
 * shared PurchaseService or NoAdsUtilities on each read, so they follow the store as the script
 * acts on it.
 */
#include <string>

#include "engine/inspect/Inspector.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/ui/Text.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/monetization/NoAdsUtilities.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterStoreFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using Engine::PurchaseService;
    Inspector::RegisterVirtual("Store", "initialized",
                               [] { return InspectValue(PurchaseService::Instance().initialized()); });
    Inspector::RegisterVirtual("Store", "sheetShown",
                               [] { return InspectValue(PurchaseService::Instance().sheet().has_value()); });
    // With no sheet open this reads as an empty string, as does the price; sheetShown tells
    // whether a sheet is there at all.
    Inspector::RegisterVirtual("Store", "sheetProduct", [] {
        const auto& sheet = PurchaseService::Instance().sheet();
        return InspectValue(sheet ? sheet->productId : std::string{});
    });
    Inspector::RegisterVirtual("Store", "sheetPrice", [] {
        const auto& sheet = PurchaseService::Instance().sheet();
        return InspectValue(sheet ? sheet->price : std::string{});
    });
    // Joins the ids with commas and no spaces, in the order Owned() gives them: two ids a and b
    // read "a,b", and owning nothing reads "". A script's expected text has to match that order.
    Inspector::RegisterVirtual("Store", "owned", [] {
        std::string list;
        for (const std::string& id : PurchaseService::Instance().Owned())
            list += (list.empty() ? "" : ",") + id;
        return InspectValue(list);
    });
    Inspector::RegisterVirtual("Store", "charges",
                               [] { return InspectValue(PurchaseService::Instance().charges()); });
    Inspector::RegisterVirtual("Store", "openTransactions",
                               [] { return InspectValue(PurchaseService::Instance().openTransactions()); });
    // Asked again at each read, so it is the product on sale now, not the one at registration.
    Inspector::RegisterVirtual("Store", "productOnSale",
                               [] { return InspectValue(Monetization::NoAdsUtilities::GetProductID()); });
    // Interface texts: what a label shows (prices, counters).
    Inspector::Register<Engine::Text>("text", [](const Engine::Text& t) { return InspectValue(t.text()); });
    Inspector::Register<Monetization::NoAdsOfferPrompt>(
        "lastClickedPlace",
        [](const Monetization::NoAdsOfferPrompt& p) { return InspectValue(p.lastClickedPlace); });
}

}  // namespace Halcyra::Level::Script
