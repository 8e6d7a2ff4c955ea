#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// How the ad network stand-in behaves: what it fills, how fast, and how videos end. Every
/// chance is drawn from the game's one random source, so a headless run is reproducible.
struct AdNetworkSettings {
    double initLatency = 0.5;           ///< Game seconds from Initialize to the initialized event. [>= 0]
    double loadLatency = 1.0;           ///< Game seconds from a load request to its outcome. [>= 0]
    float bannerFillRate = 1.0f;        ///< Chance that a banner load fills. [0, 1]
    float interstitialFillRate = 1.0f;  ///< Chance that an interstitial load fills. [0, 1]
    float rewardedFillRate = 1.0f;      ///< Chance that a rewarded load fills. [0, 1]
    float rewardedSkipShare = 0.0f;     ///< Share of shown rewarded videos the viewer skips. [0, 1]
    float rewardedFailShare = 0.0f;     ///< Share of shown rewarded videos that fail to play. [0, 1]
    double rewardedLength = 15.0;       ///< Length of a rewarded video (game s). [> 0]
    double interstitialLength = 5.0;    ///< Length of an interstitial (game s). [> 0]
    double retryDelay = 5.0;            ///< Game seconds before an unfilled rewarded slot loads again. [>= 0]
    double bannerRevenue = 0.0005;      ///< USD paid per banner impression. [0, 100]
    double interstitialRevenue = 0.01;  ///< USD paid per interstitial impression. [0, 100]
    double rewardedRevenue = 0.02;      ///< USD paid per rewarded impression. [0, 100]

    /// Reads a settings document: an object whose fields are all optional and named as
    /// above. Unknown fields, wrong types and values out of range are refused with the
    /// field's name; `sourceName` names the document in failures.
    static Result<AdNetworkSettings> FromJson(std::string_view json, std::string_view sourceName);
};

}  // namespace Engine
