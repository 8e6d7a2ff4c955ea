/*
 * Turns a JSON text into purchase service settings in a single pass over the top-level keys.
 * Values are checked before they are stored, and the first fault ends the pass with a failure that
 * names the source and the field, so a caller gets complete settings or none. Keys left out keep
 * the defaults of the struct. The outcome check asks the service itself for failure names, which
 * keeps the two in step.
 */
#include "engine/sdk/PurchaseServiceSettings.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/sdk/PurchaseService.h"

namespace Engine {
namespace {

constexpr double kMaxSeconds = 3600.0;

bool IsDecimalPrice(const std::string& text) {
    // No leading zeros, at most seven digits before the point and one to four after it: "0.99" and
    // "1200" pass, while "03.99", ".99", "3." and "-1" do not.
    static const std::regex decimal(R"(^(0|[1-9][0-9]{0,6})(\.[0-9]{1,4})?$)");
    return std::regex_match(text, decimal);
}

// Checks the shape only: "usd" fails, but any three capitals such as "ZZZ" pass.
bool IsCurrencyCode(const std::string& text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsOutcome(const std::string& text) {
    if (text == "buy" || text == "cancel") return true;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix is five characters long: "fail:UserCancelled" hands "UserCancelled" to the
    // parser.
    return text.rfind("fail:", 0) == 0 && PurchaseService::ParseFailureReason(text.substr(5)).has_value();
}

}  // namespace

Result<PurchaseServiceSettings> PurchaseServiceSettings::FromJson(std::string_view json,
                                                                  std::string_view sourceName) {
    using R = Result<PurchaseServiceSettings>;
    const std::string name(sourceName);
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // and must be tested before anything else.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return R::Failure(name + " is not valid JSON");
    if (!root.is_object()) return R::Failure(name + " is not a JSON object");
    PurchaseServiceSettings s;
    auto fail = [&](const std::string& key, const std::string& why) {
        return R::Failure(name + ": \"" + key + "\" " + why);
    };
    // The library holds object keys sorted and keeps the last value of a repeated key. With
    // several faults, the one reported is therefore the first in key order, not in the text.
    for (const auto& [key, value] : root.items()) {
        if (key == "platform") {
            if (!value.is_string()) return fail(key, "must be a text");
            s.platform = value.get<std::string>();
            if (s.platform != "iOS" && s.platform != "macOS" && s.platform != "Android" &&
                s.platform != "Windows" && s.platform != "Linux")
                return fail(key, "must be iOS, macOS, Android, Windows or Linux");
        } else if (key == "currency") {
            if (!value.is_string() || !IsCurrencyCode(value.get<std::string>()))
                return fail(key, "must be an ISO 4217 code such as \"USD\"");
            s.currency = value.get<std::string>();
        } else if (key == "initDelay" || key == "answerDelay" || key == "restoreDelay") {
            // The type test comes first because reading a non-number as a double throws. Both ends
            // of the range are accepted.
            if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= kMaxSeconds))
                return fail(key, "must be seconds from 0 up to 3600");
            (key == "initDelay"     ? s.initDelay
             : key == "answerDelay" ? s.answerDelay
                                    : s.restoreDelay) = value.get<double>();
        } else if (key == "initFailure") {
            // A value that is not a text becomes "?", which matches no allowed name, so the check
            // below refuses it too.
            const std::string text = value.is_string() ? value.get<std::string>() : "?";
            if (!text.empty() && text != "PurchasingUnavailable" && text != "NoProductsAvailable" &&
                text != "AppNotKnown")
                return fail(key, "must be empty, PurchasingUnavailable, NoProductsAvailable or AppNotKnown");
            s.initFailure = text;
        } else if (key == "products") {
            if (!value.is_array()) return fail(key, "must be a list");
            s.products.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto& p = value[i];
                const std::string at = "products[" + std::to_string(i) + "]";
                if (!p.is_object()) return fail(at, "must be an object");
                Product product;
                for (const auto& [field, v] : p.items()) {
                    // A known field of the wrong type, or an empty id, fails its condition and
                    // falls through to the final else, which reports it like an unknown field.
                    if (field == "id" && v.is_string() && !v.get<std::string>().empty()) {
                        product.id = v.get<std::string>();
                    } else if (field == "title" && v.is_string()) {
                        product.title = v.get<std::string>();
                    } else if (field == "available" && v.is_boolean()) {
                        product.available = v.get<bool>();
                    } else if (field == "prices" && v.is_object()) {
                        for (const auto& [code, price] : v.items()) {
                            if (!IsCurrencyCode(code))
                                return fail(at + ".prices", "has " + code + ", not an ISO 4217 code");
                            if (!price.is_string() || !IsDecimalPrice(price.get<std::string>()))
                                return fail(at + ".prices." + code,
                                            "must be a decimal text such as \"3.99\"");
                            product.prices[code] = price.get<std::string>();
                        }
                    } else {
                        return fail(at + "." + field, "is unknown or of the wrong type");
                    }
                }
                // Fields come in any order, so a missing id shows only after the whole product has
                // been read.
                if (product.id.empty()) return fail(at + ".id", "is missing");
                // Compares with the products accepted so far; if the first two share an id, the
                // error names products[1].
                for (const Product& other : s.products)
                    if (other.id == product.id) return fail(at + ".id", "repeats " + product.id);
                s.products.push_back(std::move(product));
            }
        } else if (key == "nextPurchases") {
            if (!value.is_array()) return fail(key, "must be a list");
            for (const auto& o : value) {
                if (!o.is_string() || !IsOutcome(o.get<std::string>()))
                    return fail(key, "holds an outcome that is not buy, cancel or fail:REASON");
                s.nextPurchases.push_back(o.get<std::string>());
            }
        } else if (key == "owned") {
            if (!value.is_array()) return fail(key, "must be a list of product ids");
            for (const auto& o : value) {
                if (!o.is_string()) return fail(key, "must be a list of product ids");
                // Ids are not matched against the catalogue: "owned" sorts before "products", so
                // that list has not been read yet.
                s.owned.push_back(o.get<std::string>());
            }
        } else {
            // Refusing unknown keys makes a misspelling such as "initdelay" an error instead of
            // silently leaving the default.
            return R::Failure(name + ": unknown field \"" + key + "\"");
        }
    }
    return s;
}

}  // namespace Engine
