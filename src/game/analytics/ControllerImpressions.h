#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sdk/AdNetwork.h"

namespace Halcyra::Analytics {

/// Reports the revenue of every ad impression to the impression analytics SDK as
/// "ad_impression" and "custom_ad_impression". Lives from the splash scene to the end of the
/// process; a second instance destroys its object.
class ControllerImpressions : public Engine::Component {
public:
    /// The name sent as "ad_platform".
    static constexpr const char* kAdPlatform = "HalcyraMediation";

    /// The first instance; empty once it is gone.
    static inline Engine::Handle<ControllerImpressions> Instance;

    void Awake() override;
    void OnDestroy() override;

    /// The format names sent as "ad_format": "Banner", "Fullscreen", "Rewarded Video".
    static const char* FormatName(Engine::AdNetwork::Format format);
    /// Logs the two impression events for one revenue-paid notification.
    static void OnAdRevenuePaid(const Engine::AdNetwork::Revenue& revenue);

private:
    bool subscribed_ = false;
};

}  // namespace Halcyra::Analytics
