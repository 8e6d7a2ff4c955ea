#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace Halcyra::RemoteSet {

/// Applies the remote configuration to the economy tables (RemoteConfigApplier) when the
/// service delivers it; its notification state is process-wide.
///
/// It subscribes when created. The service usually delivers during the splash, before
/// the level scene and this manager exist, and does not replay its notification, so a
/// manager created after the delivery applies the delivered document at once instead of
/// waiting for a notification that already went by.
///
/// Each delivered document is applied, and announced, once per process: the level scene
/// is built again at every Continue or Retry, and applying the same document again would
/// undo what the game changed since (raised room values, the tutorial's stay time).
class RemoteConfigManager : public Zember::Ostrin::Singleton<RemoteConfigManager> {
public:
    /// Raised after the overrides have been applied.
    static inline Engine::Event<> OnRemoteConfigLoaded;
    /// Set once the overrides have been applied; false at start.
    static inline bool isRemoteConfigLoaded = false;
    /// Whether the HUD may create its debug buttons (remote "EnableDebugButtons").
    static inline bool IsDebugMode = false;

    RemoteConfigManager() = default;
    /// A copy (template instantiation) subscribes in its own Awake.
    RemoteConfigManager(const RemoteConfigManager& other) : Singleton(other) {}
    ~RemoteConfigManager() override;

    void Awake() override;
    void OnDestroy() override;

    /// The delivery whose values are in force; 0 while the built-in values are. Whoever adds
    /// to a delivered value notes it, to add again once a later delivery sets it afresh.
    static std::uint64_t AppliedDelivery() { return appliedDelivery_; }

    /// Clears the process-wide state (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        isRemoteConfigLoaded = false;
        IsDebugMode = false;
        appliedDelivery_ = 0;
    }

private:
    void ApplyRemoteConfig();
    void Unsubscribe();

    /// The service's delivery number last applied; 0 = none.
    static inline std::uint64_t appliedDelivery_ = 0;
    bool subscribed_ = false;
};

}  // namespace Halcyra::RemoteSet
