#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/PurchaseService.h"
#include "framework/core/Singleton.h"

namespace Halcyra::Monetization {

/// The game's front to the in-app purchase service: set up once (after the publisher's SDK is
/// ready, so the price point on sale is the remote one), buys the no-ads product, processes
/// deliveries and restores. Lives from the splash scene to the end of the process.
class InAppPurchaser : public Zember::Ostrin::Singleton<InAppPurchaser> {
public:
    using Product = Engine::PurchaseService::Product;
    using FailureReason = Engine::PurchaseService::FailureReason;

    Engine::Event<const Product&> OnPurchaseComplete;
    Engine::Event<const Product&, FailureReason> OnPurchaseFail;
    Engine::Event<> OnRestoreComplete;
    Engine::Event<const std::string&> OnRestoreFail;

    /// Set when the service has initialised (the stand-in's catalogue is the controller).
    static inline bool m_StoreController = false;

    void Awake() override;
    void OnDestroy() override;

    void Setup();
    bool IsInitialized() const;
    void BuyNoADS();
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    /// The product's store metadata, or null.
    const Engine::PurchaseService::Metadata* GetProductMetadata(const std::string& productID) const;

    // The service's listener operations.
    void OnInitialized();
    void OnInitializeFailed(Engine::PurchaseService::InitFailure reason);
    Engine::PurchaseService::ProcessingResult ProcessPurchase(const Product& purchase);
    void OnPurchaseFailed(const Product& product, FailureReason reason);
};

}  // namespace Halcyra::Monetization
