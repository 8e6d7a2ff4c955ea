#include <benchmark/benchmark.h>

#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"

namespace {

using Zember::Ostrin::ExtensionFunctions;
using Zember::Ostrin::Economy::GameEconomy;

// Every price tag and the money counter format their amount; a HUD full of tags may do
// it many times a frame, so one call should stay well below a microsecond.
void BM_FormatMoney(benchmark::State& state) {
    int money = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExtensionFunctions::FormatMoney(money));
        money = money * 7 + 12345;
        if (money < 0) money = -money;
    }
}
BENCHMARK(BM_FormatMoney);

// Store prices are prefixed with this symbol whenever the offer is shown.
void BM_CurrencySymbolLookup(benchmark::State& state) {
    const char* codes[] = {"USD", "EUR", "TRY", "XYZ"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(GameEconomy::CultureInfoFromCurrencyIso(codes[i++ % 4]));
}
BENCHMARK(BM_CurrencySymbolLookup);

}  // namespace
