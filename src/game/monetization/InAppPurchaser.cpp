/*
 * Carries purchases between the game and the engine's purchase service. Setup registers the
 * callbacks and starts initialization, and buying or restoring goes ahead only once that has
 * succeeded. The outcome of a purchase comes back through ProcessPurchase or OnPurchaseFailed,
 * which pass it on as events. A no-ads grant is saved before the service is told that the purchase
 * is complete.
 */
#include "game/monetization/InAppPurchaser.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/monetization/NoAdsUtilities.h"
#include "game/persistence/SaveManager.h"

namespace Halcyra::Monetization {
namespace {
Engine::PurchaseService& Service() {
    return Engine::PurchaseService::Instance();
}
}  // namespace

// The service's callbacks point at this object, so it has to outlive scene changes.
void InAppPurchaser::Awake() {
    Engine::World::Current().DontDestroyOnLoad(gameObject());
}

// The listener's lambdas hold a raw pointer to this object and must not be called once it is gone.
void InAppPurchaser::OnDestroy() {
    Service().ClearListener();
}

void InAppPurchaser::Setup() {
    // The flag is set only on success, so Setup can be called again after a failed initialization.
    if (m_StoreController) return;
    Engine::PurchaseService::Listener listener;
    listener.onInitialized = [this] { OnInitialized(); };
    listener.onInitializeFailed = [this](Engine::PurchaseService::InitFailure r) { OnInitializeFailed(r); };
    listener.processPurchase = [this](const Product& p) { return ProcessPurchase(p); };
    listener.onPurchaseFailed = [this](const Product& p, FailureReason r) { OnPurchaseFailed(p, r); };
    Service().Initialize({NoAdsUtilities::GetProductID()}, std::move(listener));
}

void InAppPurchaser::OnInitialized() {
    m_StoreController = true;
    Engine::Log::Info("-----> In-app purchasing initialized", this);
}

void InAppPurchaser::OnInitializeFailed(Engine::PurchaseService::InitFailure reason) {
    Engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                          Engine::PurchaseService::ToString(reason),
                      this);
}

bool InAppPurchaser::IsInitialized() const {
    return m_StoreController && Service().initialized();
}

void InAppPurchaser::BuyNoADS() {
    BuyProductID(NoAdsUtilities::GetProductID());
}

void InAppPurchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Engine::Log::Info("BuyProductID FAIL. Not initialized.", this);
        return;
    }
    const Product* product = Service().WithId(productId);
    // An unknown id and a product that is not for sale end the same way: a log line and no event.
    if (!product || !product->availableToPurchase) {
        Engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase",
            this);
        return;
    }
    Engine::Log::Info("Purchasing product asychronously: '" + product->id + "'", this);
    Service().InitiatePurchase(productId);
}

Engine::PurchaseService::ProcessingResult InAppPurchaser::ProcessPurchase(const Product& purchase) {
    if (purchase.id == NoAdsUtilities::GetProductID()) {
        NoAdsUtilities::SetNoAdsPurchased();
        // The grant reaches the disk before the service hears "complete": a kill in between
        // delivers it again, a kill before it still has the transaction open.
        if (auto* saves = SaveLoadSystem::SaveLoadCore::SaveManager::Instance())
            saves->SavePoint();
        else
            Engine::PlayerPrefs::Save();
        // Raised after the save, so listeners run with the grant already recorded.
        OnPurchaseComplete.Invoke(purchase);
    } else {
        OnPurchaseFail.Invoke(purchase, FailureReason::ProductUnavailable);
    }
    // Returned for an unknown product too, so the service is told that transaction is finished as
    // well.
    return Engine::PurchaseService::ProcessingResult::Complete;
}

void InAppPurchaser::OnPurchaseFailed(const Product& product, FailureReason reason) {
    Engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.id +
                          "', PurchaseFailureReason: " + Engine::PurchaseService::ToString(reason),
                      this);
    OnPurchaseFail.Invoke(product, reason);
}

void InAppPurchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Engine::Log::Info("RestorePurchases FAIL. Not initialized.", this);
        return;
    }
    if (Service().SupportsRestore()) {
        Engine::Log::Info("RestorePurchases started ...", this);
        // The answer may come after this object is destroyed; the handle then gives null and the
        // callback returns, where a captured pointer would dangle.
        Engine::Handle<InAppPurchaser> self = this;
        Service().RestoreTransactions([self](bool result) {
            InAppPurchaser* purchaser = self.get();
            if (!purchaser) return;
            Engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                                  ". If no further messages, no purchases available to restore.",
                              purchaser);
            // Raised whatever the result, so it means that the restore request has ended, not that
            // a purchase came back.
            purchaser->OnRestoreComplete.Invoke();
        });
    } else {
        OnRestoreFail.Invoke("Not supported platform " + Service().platform());
    }
}

// The pointer leads into the service's own product, so use it at once instead of keeping it. An
// unknown id gives null.
const Engine::PurchaseService::Metadata* InAppPurchaser::GetProductMetadata(
    const std::string& productID) const {
    const Product* product = Service().WithId(productID);
    return product ? &product->metadata : nullptr;
}

}  // namespace Halcyra::Monetization
