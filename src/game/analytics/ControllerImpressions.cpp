/*
 * Passes each ad revenue notice on to the impression SDK as two events with the same parameters.
 * Awake settles which instance stays, starts the SDK's dependency check and subscribes to
 * RevenuePaid; from then on each notice goes through the static OnAdRevenuePaid. OnDestroy undoes
 * the subscription and releases the instance handle.
 */
#include "game/analytics/ControllerImpressions.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/ImpressionSdk.h"

namespace Halcyra::Analytics {

void ControllerImpressions::Awake() {
    if (Instance && Instance.get() != this) {
        gameObject()->SetActive(false);
        Engine::World::Current().Destroy(gameObject());
        // Leaving before the subscription keeps subscribed_ false, so a duplicate never reports
        // revenue twice and has nothing to remove when destroyed.
        return;
    }
    Instance = this;
    Engine::World::Current().DontDestroyOnLoad(gameObject());
    // The answer may come from the SDK's own thread: it only switches collection on.
    Engine::ImpressionSdk::CheckAndFixDependencies([](Engine::ImpressionSdk::DependencyStatus status) {
        // Collection is switched on before the status is looked at, so a failed check only adds an
        // error line.
        Engine::ImpressionSdk::SetAnalyticsCollectionEnabled(true);
        if (status != Engine::ImpressionSdk::DependencyStatus::Available)
            Engine::Log::Error("Could not resolve all impression SDK dependencies: UnavailableOther");
    });
    // The lambda captures nothing; `this` serves as the key by which OnDestroy removes the
    // subscription.
    Engine::AdNetwork::Instance().RevenuePaid.Add(
        this, [](const Engine::AdNetwork::Revenue& r) { OnAdRevenuePaid(r); });
    subscribed_ = true;
}

void ControllerImpressions::OnDestroy() {
    if (subscribed_) Engine::AdNetwork::Instance().RevenuePaid.RemoveAllOf(this);
    subscribed_ = false;
    // Only the current holder empties the handle; a destroyed duplicate must leave the first
    // instance in place.
    if (Instance.get() == this) Instance = {};
}

const char* ControllerImpressions::FormatName(Engine::AdNetwork::Format format) {
    switch (format) {
        case Engine::AdNetwork::Format::Interstitial:
            return "Fullscreen";
        case Engine::AdNetwork::Format::Rewarded:
            return "Rewarded Video";
        case Engine::AdNetwork::Format::Banner:
            return "Banner";
    }
    // Reached only by a value outside the three cases, which is then reported as a banner.
    return "Banner";
}

void ControllerImpressions::OnAdRevenuePaid(const Engine::AdNetwork::Revenue& revenue) {
    using Value = Engine::ImpressionSdk::Value;
    // The amount is sent as received, without conversion, and is labelled USD whatever the
    // network.
    const std::vector<std::pair<std::string, Value>> parameters{
        {"ad_platform", std::string(kAdPlatform)},
        {"ad_source", revenue.networkName},
        {"ad_unit_name", revenue.adUnitId},
        {"ad_format", std::string(FormatName(revenue.format))},
        {"value", revenue.revenue},
        {"currency", std::string("USD")},
    };
    Engine::ImpressionSdk::LogEvent("ad_impression", parameters);
    Engine::ImpressionSdk::LogEvent("custom_ad_impression", parameters);
}

}  // namespace Halcyra::Analytics
