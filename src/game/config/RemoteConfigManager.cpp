#include "game/config/RemoteConfigManager.h"

#include "engine/sdk/RemoteConfigService.h"
#include "game/config/RemoteConfigApplier.h"

namespace Halcyra::RemoteSet {

RemoteConfigManager::~RemoteConfigManager() {
    Unsubscribe();
}

void RemoteConfigManager::Awake() {
    Engine::RemoteConfigService& service = Engine::RemoteConfigService::Instance();
    service.OnConfigLoaded.Add<&RemoteConfigManager::ApplyRemoteConfig>(this);
    subscribed_ = true;
    if (service.IsLoaded()) ApplyRemoteConfig();
}

void RemoteConfigManager::OnDestroy() {
    Unsubscribe();
}

// Also run from the destructor: a world torn down without its destroy step must not
// leave this object in the process-wide service's listener list.
void RemoteConfigManager::Unsubscribe() {
    if (!subscribed_) return;
    Engine::RemoteConfigService::Instance().OnConfigLoaded.Remove<&RemoteConfigManager::ApplyRemoteConfig>(
        this);
    subscribed_ = false;
}

void RemoteConfigManager::ApplyRemoteConfig() {
    const Engine::RemoteConfigService& service = Engine::RemoteConfigService::Instance();
    if (!service.IsLoaded() || service.DeliveryNumber() == appliedDelivery_) return;
    appliedDelivery_ = service.DeliveryNumber();
    RemoteConfigApplier::Apply(service.Document(), service.SourceName());
    isRemoteConfigLoaded = true;
    OnRemoteConfigLoaded.Invoke();
}

}  // namespace Halcyra::RemoteSet
