/*
 * Simulates an app store inside the process, driven by its own clock: Initialize builds a
 * catalogue from the settings, InitiatePurchase opens a sheet, and Buy, Cancel or Fail answers it.
 * Results reach the listener through actions that After puts in due_ and Advance runs, so nothing
 * is reported without calls to Advance. A purchase is recorded as an unfinished transaction,
 * delivered, and marked finished when the listener returns Complete or ConfirmPendingPurchase is
 * called. Unfinished ones are delivered again after the next initialization. Reset comes first,
 * since it replaces the whole state and loads the ledger.
 */
#include "engine/sdk/PurchaseService.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedFile.h"
#include "engine/locale/CurrencyLocale.h"

namespace Engine {
namespace {

// Indexed by the numeric value of FailureReason: ToString reads by it and ParseFailureReason casts
// the index back, so the order here must match the enum.
constexpr std::array kReasons{
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
constexpr std::size_t kMaxLedgerBytes = std::size_t{1} << 20;

// Written beside the ledger, flushed to the disk, then renamed over it: the ledger on disk is
// always one whole version, the old or the new.
Status WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // An error here is not looked at, because a folder that is still missing makes the open below
    // fail.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("cannot write " + temporary.string());
    std::size_t done = 0;
    // write may take fewer bytes than asked for, so the rest is offered again: if 4096 of 5000
    // bytes were taken, the next call starts at 4096 and asks for 904.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            return Fail("cannot write " + temporary.string());
        }
        done += static_cast<std::size_t>(n);
    }
    // Without the flush, a crash after the rename could leave the ledger's name on a file whose
    // content had not reached the disk.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) return Fail("cannot flush " + temporary.string());
    std::filesystem::rename(temporary, path, ec);
    if (ec) return Fail("cannot replace " + path.string() + ": " + ec.message());
    return Ok();
}

}  // namespace

PurchaseService& PurchaseService::Instance() {
    static PurchaseService service;
    return service;
}

const char* PurchaseService::ToString(FailureReason reason) {
    return kReasons[static_cast<std::size_t>(reason)];
}

const char* PurchaseService::ToString(InitFailure failure) {
    switch (failure) {
        case InitFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitFailure::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

std::optional<PurchaseService::FailureReason> PurchaseService::ParseFailureReason(std::string_view name) {
    for (std::size_t i = 0; i < kReasons.size(); ++i)
        if (name == kReasons[i]) return static_cast<FailureReason>(i);
    return std::nullopt;
}

// Replaces the service with a fresh one, which also drops pending actions, the listener and an
// open sheet. Without a data folder the ledger path stays empty and transactions live in memory
// only; a missing ledger is a normal first start.
Status PurchaseService::Reset(const PurchaseServiceSettings& settings,
                              const std::filesystem::path& dataFolder) {
    *this = PurchaseService();
    settings_ = settings;
    if (dataFolder.empty()) return Ok();
    ledger_ = dataFolder / "store" / "ledger.json";
    std::error_code ec;
    if (!std::filesystem::exists(ledger_, ec)) return Ok();
    auto text = BoundedFile::Read(ledger_, kMaxLedgerBytes);
    // Qualified because the member Fail(FailureReason) hides the free function inside this class.
    if (!text) return Engine::Fail("the store's ledger " + text.error());
    // With exceptions turned off a syntax error gives a discarded value, which the check below
    // catches.
    const nlohmann::json root = nlohmann::json::parse(text.value(), nullptr, false);
    const auto list = root.is_object() ? root.find("transactions") : root.end();
    if (root.is_discarded() || !root.is_object() || list == root.end() || !list->is_array())
        return Engine::Fail("the store's ledger " + ledger_.string() + " is damaged; it is kept as it is");
    for (const auto& t : *list) {
        if (!t.is_object() || !t.value("id", nlohmann::json()).is_string() ||
            !t.value("product", nlohmann::json()).is_string())
            return Engine::Fail("the store's ledger " + ledger_.string() +
                                " is damaged; it is kept as it is");
        transactions_.push_back(Transaction{t["id"].get<std::string>(), t["product"].get<std::string>(),
                                            t.value("price", ""), t.value("currency", ""),
                                            t.value("finished", false)});
    }
    return Ok();
}

// An empty path counts as success, so purchases also work without a data folder. The whole list is
// rewritten on each save.
Status PurchaseService::SaveLedger() {
    if (ledger_.empty()) return Ok();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Transaction& t : transactions_)
        list.push_back({{"id", t.id},
                        {"product", t.product},
                        {"price", t.price},
                        {"currency", t.currency},
                        {"finished", t.finished}});
    return WriteWhole(ledger_, nlohmann::ordered_json{{"transactions", list}}.dump(2) + "\n");
}

// A delay of 0 does not run the action here but on the next Advance, or later in the current one
// when scheduled from an action. Callers thus get no callback before their own call has returned.
void PurchaseService::After(double delay, std::function<void()> action) {
    due_.push_back(Due{now_ + delay, std::move(action)});
}

// Later calls are ignored until Reset, even after a failed initialization. The work is done
// initDelay seconds later: each requested id is looked up in the settings' products, and unknown
// ids are left out.
void PurchaseService::Initialize(std::vector<std::string> productIds, Listener listener) {
    if (initRequested_) return;
    initRequested_ = true;
    listener_ = std::move(listener);
    After(settings_.initDelay, [this, ids = std::move(productIds)] {
        std::optional<InitFailure> failure;
        if (settings_.initFailure == "PurchasingUnavailable") failure = InitFailure::PurchasingUnavailable;
        if (settings_.initFailure == "NoProductsAvailable") failure = InitFailure::NoProductsAvailable;
        if (settings_.initFailure == "AppNotKnown") failure = InitFailure::AppNotKnown;
        for (const std::string& id : ids) {
            for (const PurchaseServiceSettings::Product& p : settings_.products) {
                if (p.id != id) continue;
                Product product;
                product.id = id;
                const auto price = p.prices.find(settings_.currency);
                // A product with no price in the current currency stays in the catalogue, so
                // WithId finds it, but it cannot be bought.
                product.availableToPurchase = p.available && price != p.prices.end();
                if (price != p.prices.end()) {
                    product.metadata.localizedPrice = price->second;
                    product.metadata.price = std::strtod(price->second.c_str(), nullptr);
                    product.metadata.isoCurrencyCode = settings_.currency;
                    // A currency XYZ with no known symbol and a price of 4.99 gives "XYZ 4.99"; a
                    // known symbol is put before the price without a space being added.
                    product.metadata.localizedPriceString =
                        CurrencyLocale::SymbolForCode(settings_.currency).value_or(settings_.currency + " ") +
                        price->second;
                }
                product.metadata.localizedTitle = p.title;
                catalogue_.push_back(std::move(product));
            }
        }
        // A failure named in the settings wins over the one for an empty catalogue.
        if (!failure && catalogue_.empty()) failure = InitFailure::NoProductsAvailable;
        if (failure) {
            catalogue_.clear();
            if (listener_.onInitializeFailed) listener_.onInitializeFailed(*failure);
            return;
        }
        // Set before the callback, so a purchase started from onInitialized passes the check in
        // InitiatePurchase. The loop afterwards walks a copy of the transactions, since the list
        // may change during delivery.
        initialized_ = true;
        if (listener_.onInitialized) listener_.onInitialized();
        // Charged but not completed: the purchase is delivered again until the game completes it.
        for (const Transaction& t : std::vector<Transaction>(transactions_))
            if (!t.finished) Deliver(t.product, t.id);
    });
}

// The pointer leads into catalogue_ and lasts only as long as that list is unchanged.
const PurchaseService::Product* PurchaseService::WithId(std::string_view id) const {
    for (const Product& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

// Unfinished transactions count as owned as well, so a product that is charged but not yet
// completed is not charged again. Several transactions for one product add it once.
std::vector<std::string> PurchaseService::Owned() const {
    std::vector<std::string> owned = settings_.owned;
    for (const Transaction& t : transactions_)
        if (std::find(owned.begin(), owned.end(), t.product) == owned.end()) owned.push_back(t.product);
    return owned;
}

int PurchaseService::openTransactions() const {
    return static_cast<int>(std::count_if(transactions_.begin(), transactions_.end(),
                                          [](const Transaction& t) { return !t.finished; }));
}

bool PurchaseService::SupportsRestore() const {
    return settings_.platform == "iOS" || settings_.platform == "macOS";
}

// The checks run in a fixed order: not initialized, product unavailable, sheet already open,
// product already owned. The first three refuse through After, with a product that carries just
// the requested id.
void PurchaseService::InitiatePurchase(std::string_view productId) {
    const Product* product = WithId(productId);
    Product failed;
    failed.id = std::string(productId);
    auto failWith = [this, failed](FailureReason reason) {
        After(0.0, [this, failed, reason] {
            if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(failed, reason);
        });
    };
    if (!initialized_) return failWith(FailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase) return failWith(FailureReason::ProductUnavailable);
    if (sheet_) return failWith(FailureReason::ExistingPurchasePending);
    const std::vector<std::string> owned = Owned();
    if (std::find(owned.begin(), owned.end(), product->id) != owned.end()) {
        // A non-consumable is never charged twice: the store hands the owned one over again.
        const std::string id = product->id;
        // The transaction id is empty because no new charge belongs to this delivery.
        After(0.0, [this, id] { Deliver(id, {}); });
        return;
    }
    sheet_ = Sheet{product->id, product->metadata.localizedTitle, product->metadata.localizedPriceString};
    // Scripted answers are used up one per sheet, in order. Once they run out, the sheet stays
    // open until Buy, Cancel or Fail is called.
    if (nextAnswer_ < settings_.nextPurchases.size()) {
        const std::string outcome = settings_.nextPurchases[nextAnswer_++];
        After(settings_.answerDelay, [this, outcome] { Answer(outcome); });
    }
}

void PurchaseService::Answer(const std::string& outcome) {
    if (!sheet_) return;
    if (outcome == "buy") return Buy();
    if (outcome == "cancel") return Cancel();
    // The first five characters are skipped, so the outcome must be at least that long; a
    // remainder that is not in kReasons becomes Unknown.
    Fail(ParseFailureReason(outcome.substr(5)).value_or(FailureReason::Unknown));
}

void PurchaseService::Buy() {
    if (!sheet_) return;
    const std::string productId = sheet_->productId;
    sheet_.reset();
    const Product* product = WithId(productId);
    // With two transactions on record and serial_ at 0 the id is "txn-3-1". serial_ grows even
    // when the save fails, so a second try gets "txn-3-2" rather than the same id.
    Transaction t{"txn-" + std::to_string(transactions_.size() + 1) + "-" + std::to_string(++serial_),
                  productId, product ? product->metadata.localizedPrice : "", settings_.currency, false};
    transactions_.push_back(t);
    // The charge is on the disk before anything is delivered; a charge that cannot be recorded
    // is not made.
    if (!SaveLedger()) {
        // Takes the entry back, so Owned does not list a product that was not charged.
        transactions_.pop_back();
        Product failed;
        failed.id = productId;
        After(0.0, [this, failed] {
            if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(failed, FailureReason::Unknown);
        });
        return;
    }
    ++charges_;
    After(0.0, [this, productId, id = t.id] { Deliver(productId, id); });
}

void PurchaseService::Cancel() {
    Fail(FailureReason::UserCancelled);
}

// Ends the sheet without a charge; Cancel comes through here too. The sheet is closed before the
// listener hears of it, so the listener may start a new purchase at once. The id is set separately
// in case the catalogue has no such product.
void PurchaseService::Fail(FailureReason reason) {
    if (!sheet_) return;
    Product failed;
    if (const Product* p = WithId(sheet_->productId)) failed = *p;
    failed.id = sheet_->productId;
    sheet_.reset();
    After(0.0, [this, failed, reason] {
        if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(failed, reason);
    });
}

// Gives the listener a copy with the transaction id filled in. Complete closes the product's open
// transactions; another result leaves them open until ConfirmPendingPurchase. Without a
// processPurchase handler nothing is marked, so an open purchase stays due for the next
// initialization.
void PurchaseService::Deliver(const std::string& productId, const std::string& transactionId) {
    const Product* found = WithId(productId);
    if (!found || !listener_.processPurchase) return;
    Product product = *found;
    product.transactionID = transactionId;
    if (listener_.processPurchase(product) == ProcessingResult::Complete) ConfirmPendingPurchase(productId);
}

// Works by product, not by transaction id, so every open transaction of the product is finished at
// once. When none is open, as when a completed product is handed over again, the ledger is not
// rewritten.
void PurchaseService::ConfirmPendingPurchase(std::string_view productId) {
    bool changed = false;
    for (Transaction& t : transactions_) {
        if (t.product == productId && !t.finished) {
            t.finished = true;
            changed = true;
        }
    }
    // Should this write fail, the transaction is delivered again next run; the grant is idempotent.
    if (changed) (void)SaveLedger();
}

// `done` is called from Advance in both cases: with false where the platform has no restore,
// otherwise with true after the owned products have been delivered. It may be empty.
void PurchaseService::RestoreTransactions(std::function<void(bool)> done) {
    if (!SupportsRestore()) {
        After(0.0, [done] {
            if (done) done(false);
        });
        return;
    }
    After(settings_.restoreDelay, [this, done] {
        DeliverOwnedNow();
        if (done) done(true);
    });
}

void PurchaseService::DeliverOwned() {
    After(0.0, [this] { DeliverOwnedNow(); });
}

void PurchaseService::DeliverOwnedNow() {
    // Owned returns a fresh list, so transactions that change during a delivery do not disturb the
    // loop.
    for (const std::string& id : Owned()) Deliver(id, {});
}

void PurchaseService::Advance(double seconds) {
    // Zero or negative seconds leave the clock alone but still run what is due.
    if (seconds > 0.0) now_ += seconds;
    // Actions may schedule more; those due now run in this call too, in order of their time.
    for (;;) {
        // With now_ at 10, Advance(2) sets it to 12 before running anything. An action due at 11
        // that calls After(0.5) thus schedules for 12.5, which waits, while After(0) gives 12 and
        // runs in this call. Among equal times min_element picks the first entry, so they run in
        // the order they were scheduled.
        auto next = std::min_element(due_.begin(), due_.end(),
                                     [](const Due& a, const Due& b) { return a.at < b.at; });
        if (next == due_.end() || next->at > now_) break;
        // Moved out and erased before the call, because the action may add to due_ and make `next`
        // invalid.
        std::function<void()> action = std::move(next->action);
        due_.erase(next);
        action();
    }
}

}  // namespace Engine
