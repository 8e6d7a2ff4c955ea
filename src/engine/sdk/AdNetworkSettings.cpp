/*
 * Turns a JSON settings document into an AdNetworkSettings, driven by one table that ties each
 * accepted key to the member it fills and so to the range it must lie in. Each value is checked
 * before it is stored, and the rule that spans two members is checked once all keys are in. The
 * first problem ends the read with a failure that starts with the source name, so a caller gets
 * either a full settings object or a message.
 */
#include "engine/sdk/AdNetworkSettings.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonReader.h"

namespace Engine {

namespace {

// Each row sets exactly one of the three member pointers, and FromJson picks the range check by
// which one it is. A row with none set would reach the seconds branch and write through a null
// member pointer.
struct Field {
    const char* name;
    double AdNetworkSettings::*seconds = nullptr;
    float AdNetworkSettings::*share = nullptr;
    bool positive = false;  ///< Seconds that must be above 0 rather than at least 0.
    double AdNetworkSettings::*revenue = nullptr;
};

// Values follow the order of Field's members, hence the nullptr placeholders. A setting without a
// row here is refused as an unknown field.
constexpr std::array kFields{
    Field{"initLatency", &AdNetworkSettings::initLatency},
    Field{"loadLatency", &AdNetworkSettings::loadLatency},
    Field{"bannerFillRate", nullptr, &AdNetworkSettings::bannerFillRate},
    Field{"interstitialFillRate", nullptr, &AdNetworkSettings::interstitialFillRate},
    Field{"rewardedFillRate", nullptr, &AdNetworkSettings::rewardedFillRate},
    Field{"rewardedSkipShare", nullptr, &AdNetworkSettings::rewardedSkipShare},
    Field{"rewardedFailShare", nullptr, &AdNetworkSettings::rewardedFailShare},
    Field{"rewardedLength", &AdNetworkSettings::rewardedLength, nullptr, true},
    Field{"interstitialLength", &AdNetworkSettings::interstitialLength, nullptr, true},
    Field{"retryDelay", &AdNetworkSettings::retryDelay},
    Field{"bannerRevenue", nullptr, nullptr, false, &AdNetworkSettings::bannerRevenue},
    Field{"interstitialRevenue", nullptr, nullptr, false, &AdNetworkSettings::interstitialRevenue},
    Field{"rewardedRevenue", nullptr, nullptr, false, &AdNetworkSettings::rewardedRevenue},
};

// More than any single impression pays; a typo such as 1e9 is refused.
constexpr double kMaxRevenue = 100.0;

// Long enough for any sensible test setting, short enough that a typo cannot stall a run.
constexpr double kMaxSeconds = 3600.0;

}  // namespace

Result<AdNetworkSettings> AdNetworkSettings::FromJson(std::string_view json, std::string_view sourceName) {
    using R = Result<AdNetworkSettings>;
    const std::string name(sourceName);
    // Duplicate keys are refused as in the level file: with the plain parser the last one won silently.
    auto parsed = JsonReader::Parse(json);
    if (!parsed) return R::Failure(name + ": " + parsed.error());
    const nlohmann::json& root = parsed.value();
    if (!root.is_object()) return R::Failure(name + " is not a JSON object");

    // Starts from the struct's defaults, so a key left out keeps its default value.
    AdNetworkSettings settings;
    for (const auto& [key, value] : root.items()) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (key == f.name) field = &f;
        if (!field) return R::Failure(name + ": unknown field \"" + key + "\"");
        if (!value.is_number()) return R::Failure(name + ": \"" + key + "\" must be a number");
        const double v = value.get<double>();
        if (field->revenue) {
            // Written as a negated in-range test so that a NaN, which fails every comparison,
            // would be refused too.
            if (!(v >= 0.0 && v <= kMaxRevenue))
                return R::Failure(name + ": \"" + key + "\" must be US dollars from 0 up to 100");
            settings.*(field->revenue) = v;
        } else if (field->share) {
            if (!(v >= 0.0 && v <= 1.0))
                return R::Failure(name + ": \"" + key + "\" must be between 0 and 1");
            settings.*(field->share) = static_cast<float>(v);
        } else {
            // A rewardedLength of 0 is refused, while a retryDelay of 0 passes.
            const bool ok = field->positive ? v > 0.0 : v >= 0.0;
            if (!ok || !(v <= kMaxSeconds)) {
                return R::Failure(name + ": \"" + key + "\" must be seconds " +
                                  (field->positive ? "above" : "from") + " 0 up to 3600");
            }
            settings.*(field->seconds) = v;
        }
    }
    // Shares of 0.5 and 0.5 pass, 0.75 and 0.5 do not, though each is valid alone.
    if (settings.rewardedSkipShare + settings.rewardedFailShare > 1.0f)
        return R::Failure(name + ": \"rewardedSkipShare\" and \"rewardedFailShare\" together exceed 1");
    return settings;
}

}  // namespace Engine
