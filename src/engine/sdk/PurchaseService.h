#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/sdk/PurchaseServiceSettings.h"

namespace Engine {

/// Stand-in for the platform's in-app purchase service: asynchronous initialisation, a product
/// catalogue with localized prices, purchases answered on a confirmation sheet (or by the
/// settings file), restore on Apple platforms, and the account's owned products remembered in
/// the data folder.
///
/// A purchase is a transaction: when the buyer confirms, the charge is written to the ledger
/// ("store/ledger.json", replaced whole with a rename) before the product is delivered; the
/// transaction stays open until the game completes it. Open transactions are delivered again
/// at the next initialisation, so a kill never leaves the buyer charged without the product,
/// and a non-consumable bought again is delivered without a second charge.
///
/// Time moves only through `Advance`; every callback is raised from there, on the main thread.
class PurchaseService {
public:
    enum class InitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class FailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown
    };
    /// The game's answer to a delivered purchase.
    enum class ProcessingResult { Complete, Pending };

    struct Metadata {
        std::string localizedPriceString;  ///< E.g. "$3.99".
        std::string localizedPrice;        ///< The decimal in invariant writing, e.g. "3.99".
        double price = 0.0;                ///< The same as a double.
        std::string isoCurrencyCode;       ///< E.g. "USD".
        std::string localizedTitle;
    };
    struct Product {
        std::string id;
        bool availableToPurchase = false;
        Metadata metadata;
        std::string transactionID;  ///< Of the delivery under way; empty otherwise.
    };
    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(InitFailure)> onInitializeFailed;
        std::function<ProcessingResult(const Product&)> processPurchase;
        std::function<void(const Product&, FailureReason)> onPurchaseFailed;
    };
    /// The confirmation sheet on screen.
    struct Sheet {
        std::string productId;
        std::string title;
        std::string price;  ///< The localized price text.
    };

    static PurchaseService& Instance();
    static const char* ToString(FailureReason reason);
    static const char* ToString(InitFailure failure);
    static std::optional<FailureReason> ParseFailureReason(std::string_view name);

    /// A fresh service for a run: these settings, the ledger in `dataFolder`/"store" (none when
    /// empty). Fails when the ledger exists but cannot be read: the purchases in it must not be
    /// lost by starting over.
    Status Reset(const PurchaseServiceSettings& settings, const std::filesystem::path& dataFolder);

    /// Starts initialisation for these product ids; the listener hears the outcome after
    /// `initDelay`, then every open transaction is delivered again. A second call is ignored.
    void Initialize(std::vector<std::string> productIds, Listener listener);
    /// Drops the listener (its owner is going).
    void ClearListener() { listener_ = {}; }
    bool initialized() const { return initialized_; }
    /// The catalogue entry, or null (not initialised, or not a product of this game).
    const Product* WithId(std::string_view id) const;
    /// Shows the confirmation sheet for the product (or answers by the settings file); an
    /// unknown or unavailable product, a purchase already under way or a service that is not
    /// initialised fail through `onPurchaseFailed`.
    void InitiatePurchase(std::string_view productId);
    /// The game has granted the delivered product: the transaction closes.
    void ConfirmPendingPurchase(std::string_view productId);
    /// Apple platforms: delivers every owned product again, then `done(true)` after
    /// `restoreDelay`. Elsewhere `done(false)` at once.
    void RestoreTransactions(std::function<void(bool)> done);
    bool SupportsRestore() const;

    // --- the buyer (the sheet's buttons and the scripts) ---
    const std::optional<Sheet>& sheet() const { return sheet_; }
    void Buy();
    void Cancel();
    void Fail(FailureReason reason);
    /// The platform delivers the account's owned products on its own (as after a reinstall).
    void DeliverOwned();

    void Advance(double seconds);

    const PurchaseServiceSettings& settings() const { return settings_; }
    const std::string& platform() const { return settings_.platform; }
    /// Products the account owns (bought here, or listed as owned by the settings).
    std::vector<std::string> Owned() const;
    int openTransactions() const;
    int charges() const { return charges_; }  ///< Purchases charged in this run.

private:
    struct Transaction {
        std::string id, product, price, currency;
        bool finished = false;
    };
    struct Due {
        double at = 0.0;
        std::function<void()> action;
    };
    Status SaveLedger();
    void Deliver(const std::string& productId, const std::string& transactionId);
    void After(double delay, std::function<void()> action);
    void DeliverOwnedNow();
    void Answer(const std::string& outcome);

    PurchaseServiceSettings settings_;
    std::filesystem::path ledger_;
    std::vector<Transaction> transactions_;
    std::vector<Product> catalogue_;
    Listener listener_;
    bool initRequested_ = false;
    bool initialized_ = false;
    std::optional<Sheet> sheet_;
    std::size_t nextAnswer_ = 0;
    std::vector<Due> due_;
    double now_ = 0.0;
    int charges_ = 0;
    int serial_ = 0;
};

}  // namespace Engine
