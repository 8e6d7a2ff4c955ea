/*
 * Times a remote configuration in three ways: parsing and applying together, parsing alone and
 * applying alone. All three use one JSON text, built on first use and shared afterwards, so their
 * figures can be compared. Applying changes economy values that outlive the benchmark, so the two
 * benchmarks that apply end by restoring the built-in ones.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sdk/RemoteConfigDocument.h"
#include "game/config/EconomyReport.h"
#include "game/config/RemoteConfigApplier.h"

namespace {

using Halcyra::RemoteSet::EconomyReport;
using Halcyra::RemoteSet::RemoteConfigApplier;

// Puts a comma before every piece except the first, so three times "5" gives "5,5,5" with none
// trailing. A count of zero gives an empty string.
std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += piece;
    }
    return out;
}

// The search resumes behind the inserted value, so a value that contains the token is not expanded
// again. The token must not be empty, since an empty one matches at every position and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// Every key the game reads, lists at their full table lengths, as a server would send
// them (lists as texts, scalars as numbers and truth values).
const std::string& CompleteConfiguration() {
    // The lambda runs once, on the first call. Later calls return the same string, so the
    // reference stays valid for the rest of the run.
    static const std::string text = [] {
        // The @M25@ and @F25@ marks stand inside quotes, so each list becomes a single JSON text
        // once they are expanded.
        std::string json = R"({
            "RateUsTimerDuration": 120, "FirstInterTimerDuration": 60, "RegularInterTimerDuration": 120,
            "no_ads_price": 3, "OfferPromptFrequency": 2, "EnableDebugButtons": false,
            "CustomRoomPrices": "0,45,55,70,110", "BaseRoomPrices": "110,130,210,260,310",
            "RoomMultipliers": "@M25@", "BaseProcessStationPrices": "110,210,310,410,510",
            "BaseProcessStationMultipliers": "@M25@", "BaseSourceStationPrice": 550,
            "BaseSourceStationMultipliers": "@M25@", "RoomProcessTime": 9.5, "DayDuration": 1.25,
            "BottleProcessTime": 0.9, "StoneProcessTime": 0.9, "FoodProcessTime": 0.9, "TowelProcessTime": 0.9,
            "KingSuiteValue": 22, "HoneyMoonSuiteValue": 44, "BaseRoomValue": 6, "BaseBottleValue": 2,
            "BaseStoneValue": 2, "BaseFoodValue": 2, "BaseTowelValue": 2, "SourceProduceInterval": 0.9,
            "PlayerCapacityUpgradePrices": "1100,2600,4600", "PlayerCapacityUpgradeAmounts": "6,8,10",
            "BookingPriceUpgradeAmounts": "8,10,12", "BookingPriceUpgradePrices": "5500,9500,15500",
            "BellboyHirePrices": "1100,2100,4100,7100,10100", "DefaultBellboySpeed": 3.75,
            "BellboySpeedUpgradeAmounts": "0.6,0.6,0.6", "BellboySpeedUpgradePrices": "1100,3100,7100",
            "DefaultBellboyCapacity": 4, "BellboyCapacityUpgradeAmounts": "1,1,2",
            "BellboyCapacityUpgradePrices": "1300,3600,7100", "IsFloorPriceEqual": true,
            "RoomFloorPrices": "@F25@", "SpaFloorPrices": "@F25@", "GymFloorPrices": "@F25@",
            "DinerFloorPrices": "@F25@", "PoolFloorPrices": "@F25@", "UtilityProductLoadDelay": 0.2,
            "UtilityStateEnterDelay": 0.25, "UtilityHelperSpeed": 3.5
        })";
        // Fills five floor price lists with 25 entries each; the next line does the same for three
        // multiplier lists. Neither value contains a mark, so the order of the two calls does not
        // matter.
        ReplaceAll(json, "@F25@", Repeat("15000", 25));
        ReplaceAll(json, "@M25@", Repeat("0.35", 25));
        return json;
    }();
    return text;
}

// Target: parsing and applying a complete configuration takes at most 1 ms.
void BM_ParseAndApplyCompleteConfiguration(benchmark::State& state) {
    const std::string& text = CompleteConfiguration();
    for (auto _ : state) {
        auto document = Engine::RemoteConfigDocument::Parse(text);
        auto report = RemoteConfigApplier::Apply(document.value(), "bench");
        benchmark::DoNotOptimize(report);
        // A key that was ignored or missing would make the work smaller and the time look better,
        // so such a run is reported as an error instead of a timing.
        if (!report.ignored.empty() || !report.missingKeys.empty())
            state.SkipWithError("incomplete configuration");
    }
    // Iterations times text length gives the total bytes handled, from which the library reports
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    EconomyReport::ResetAllToBuiltIn();
}
BENCHMARK(BM_ParseAndApplyCompleteConfiguration)->Unit(benchmark::kMicrosecond);

// The two halves, to see where the time goes.
void BM_ParseCompleteConfiguration(benchmark::State& state) {
    const std::string& text = CompleteConfiguration();
    for (auto _ : state) {
        // Nothing is applied here, so there is no economy state to restore afterwards.
        auto document = Engine::RemoteConfigDocument::Parse(text);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_ParseCompleteConfiguration)->Unit(benchmark::kMicrosecond);

void BM_ApplyCompleteConfiguration(benchmark::State& state) {
    // Parsed once outside the loop, so the timing covers applying alone. From the second iteration
    // on, the values being written are the ones already in place.
    const auto document = Engine::RemoteConfigDocument::Parse(CompleteConfiguration());
    for (auto _ : state) {
        auto report = RemoteConfigApplier::Apply(document.value(), "bench");
        benchmark::DoNotOptimize(report);
    }
    // Without this, benchmarks that run later in the same process would start from the values
    // applied here.
    EconomyReport::ResetAllToBuiltIn();
}
BENCHMARK(BM_ApplyCompleteConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace
