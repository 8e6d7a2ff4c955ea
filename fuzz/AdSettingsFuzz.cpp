// Fuzzes the ad network settings reader: any text is refused naming the source, or gives settings
// inside their documented ranges (chances in [0, 1], skip and fail shares together at most 1,
// times in their bounds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/sdk/AdNetworkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = Engine::AdNetworkSettings::FromJson(text, "fuzz");
    if (!settings) {
        if (settings.error().rfind("fuzz", 0) != 0) std::abort();
        return 0;
    }
    const Engine::AdNetworkSettings& s = settings.value();
    const auto share = [](float v) { return v >= 0 && v <= 1; };
    const auto time = [](double v) { return v >= 0 && v <= 3600; };
    if (!share(s.bannerFillRate) || !share(s.interstitialFillRate) || !share(s.rewardedFillRate) ||
        !share(s.rewardedSkipShare) || !share(s.rewardedFailShare) ||
        s.rewardedSkipShare + s.rewardedFailShare > 1.0f + 1e-6f)
        std::abort();
    if (!time(s.initLatency) || !time(s.loadLatency) || !time(s.retryDelay) || !(s.rewardedLength > 0) ||
        !time(s.rewardedLength) || !(s.interstitialLength > 0) || !time(s.interstitialLength))
        std::abort();
    return 0;
}
