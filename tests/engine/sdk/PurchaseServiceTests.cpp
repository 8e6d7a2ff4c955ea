#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/BoundedFile.h"
#include "engine/sdk/PurchaseService.h"

namespace Engine {
namespace {

constexpr const char* kStore = R"({
  "platform": "iOS", "currency": "USD", "initDelay": 0.5,
  "products": [
    {"id": "noads_halcyra", "title": "No Ads", "prices": {"USD": "2.99", "EUR": "2.50"}},
    {"id": "noads_halcyra2", "title": "No Ads", "prices": {"USD": "3.99", "EUR": "3.49"}},
    {"id": "other", "prices": {"EUR": "1.00"}}
  ]
})";

PurchaseServiceSettings Settings(const std::string& json = kStore) {
    auto s = PurchaseServiceSettings::FromJson(json, "store.json");
    EXPECT_TRUE(s) << (s ? "" : s.error());
    return s ? s.value() : PurchaseServiceSettings{};
}

/// One run of the store over a data folder, with a listener that records what it hears and
/// completes deliveries unless told to leave them pending (a game killed before completing).
class StoreRun {
public:
    explicit StoreRun(const std::filesystem::path& folder, PurchaseServiceSettings settings = Settings()) {
        const Status reset = store.Reset(settings, folder);
        EXPECT_TRUE(reset) << (reset ? "" : reset.error());
    }
    void Start(std::vector<std::string> ids = {"noads_halcyra2", "other"}) {
        PurchaseService::Listener l;
        l.onInitialized = [this] { heard.push_back("initialized"); };
        l.onInitializeFailed = [this](PurchaseService::InitFailure f) {
            heard.push_back(std::string("init failed ") + PurchaseService::ToString(f));
        };
        l.processPurchase = [this](const PurchaseService::Product& p) {
            heard.push_back("delivered " + p.id);
            return completes ? PurchaseService::ProcessingResult::Complete
                             : PurchaseService::ProcessingResult::Pending;
        };
        l.onPurchaseFailed = [this](const PurchaseService::Product& p, PurchaseService::FailureReason r) {
            heard.push_back("failed " + p.id + " " + PurchaseService::ToString(r));
        };
        store.Initialize(std::move(ids), l);
        store.Advance(1.0);
    }
    PurchaseService store;  // not the process's instance: two runs may overlap in a test
    std::vector<std::string> heard;
    bool completes = true;
};

class PurchaseServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("halcyra_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(PurchaseServiceTest, InitialisesAfterItsDelayWithTheStorefrontsPrices) {
    StoreRun run(folder);
    run.store.Initialize({"noads_halcyra2", "other", "unknown"}, {});
    run.store.Advance(0.4);
    EXPECT_FALSE(run.store.initialized());
    run.store.Advance(0.1);
    ASSERT_TRUE(run.store.initialized());
    const auto* p = run.store.WithId("noads_halcyra2");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->availableToPurchase);
    EXPECT_EQ(p->metadata.localizedPrice, "3.99");
    EXPECT_DOUBLE_EQ(p->metadata.price, 3.99);
    EXPECT_EQ(p->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(p->metadata.localizedPriceString, "$3.99");
    EXPECT_FALSE(run.store.WithId("other")->availableToPurchase) << "no price in the storefront's currency";
    EXPECT_EQ(run.store.WithId("unknown"), nullptr);
    EXPECT_EQ(run.store.WithId("noads_halcyra"), nullptr) << "only the products asked for";
}

TEST_F(PurchaseServiceTest, InitialisationFailsWithTheConfiguredReason) {
    for (const std::string reason : {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"}) {
        auto settings = Settings();
        settings.initFailure = reason;
        StoreRun run(folder, settings);
        run.Start();
        EXPECT_EQ(run.heard, std::vector<std::string>{"init failed " + reason});
        EXPECT_FALSE(run.store.initialized());
    }
    StoreRun none(folder);
    none.Start({"nothing_sold"});
    EXPECT_EQ(none.heard, std::vector<std::string>{"init failed NoProductsAvailable"});
}

TEST_F(PurchaseServiceTest, TheSheetsAnswersDecideThePurchase) {
    struct Case {
        std::function<void(PurchaseService&)> answer;
        std::string heard;
        int charges;
    };
    const Case cases[] = {
        {[](PurchaseService& s) { s.Buy(); }, "delivered noads_halcyra2", 1},
        {[](PurchaseService& s) { s.Cancel(); }, "failed noads_halcyra2 UserCancelled", 0},
        {[](PurchaseService& s) { s.Fail(PurchaseService::FailureReason::PaymentDeclined); },
         "failed noads_halcyra2 PaymentDeclined", 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        StoreRun run(folder);
        run.Start();
        run.heard.clear();
        run.store.InitiatePurchase("noads_halcyra2");
        ASSERT_TRUE(run.store.sheet());
        EXPECT_EQ(run.store.sheet()->price, "$3.99");
        c.answer(run.store);
        EXPECT_FALSE(run.store.sheet());
        run.store.Advance(0.0);
        EXPECT_EQ(run.heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(run.store.charges(), c.charges);
        EXPECT_EQ(run.store.openTransactions(), 0);
    }
}

TEST_F(PurchaseServiceTest, PurchasesThatCannotStartFailWithTheirReason) {
    StoreRun run(folder);
    run.store.InitiatePurchase("noads_halcyra2");  // before initialisation
    run.Start();
    run.store.InitiatePurchase("other");    // no price here
    run.store.InitiatePurchase("unknown");  // not in the catalogue
    run.store.InitiatePurchase("noads_halcyra2");
    run.store.InitiatePurchase("noads_halcyra2");  // the sheet is still up
    run.store.Advance(0.0);
    EXPECT_EQ(run.heard, (std::vector<std::string>{"failed noads_halcyra2 PurchasingUnavailable",
                                                   "initialized", "failed other ProductUnavailable",
                                                   "failed unknown ProductUnavailable",
                                                   "failed noads_halcyra2 ExistingPurchasePending"}));
}

TEST_F(PurchaseServiceTest, AKillNeverLeavesTheBuyerChargedWithoutTheProductNorChargesTwice) {
    {
        // Charged, then killed before the game heard of it.
        StoreRun run(folder);
        run.Start();
        run.store.InitiatePurchase("noads_halcyra2");
        run.store.Buy();
        EXPECT_EQ(run.store.openTransactions(), 1);
    }
    {
        // Delivered at start-up, but killed before the game completed it.
        StoreRun run(folder);
        run.completes = false;
        run.Start();
        EXPECT_EQ(run.heard, (std::vector<std::string>{"initialized", "delivered noads_halcyra2"}));
    }
    {
        // Delivered again and completed: the transaction closes.
        StoreRun run(folder);
        run.Start();
        EXPECT_EQ(run.heard, (std::vector<std::string>{"initialized", "delivered noads_halcyra2"}));
        EXPECT_EQ(run.store.openTransactions(), 0);
    }
    StoreRun later(folder);
    later.Start();
    EXPECT_EQ(later.heard, std::vector<std::string>{"initialized"})
        << "a completed purchase is not delivered again";
    EXPECT_EQ(later.store.Owned(), std::vector<std::string>{"noads_halcyra2"});
    // Buying it again hands it over without a sheet or a charge.
    later.store.InitiatePurchase("noads_halcyra2");
    EXPECT_FALSE(later.store.sheet());
    later.store.Advance(0.0);
    EXPECT_EQ(later.heard.back(), "delivered noads_halcyra2");
    EXPECT_EQ(later.store.charges(), 0);
}

TEST_F(PurchaseServiceTest, RestoreDeliversWhatTheAccountOwnsOnApplePlatformsOnly) {
    struct Case {
        std::string platform;
        bool supported;
    };
    for (const Case& c :
         {Case{"iOS", true}, Case{"macOS", true}, Case{"Android", false}, Case{"Linux", false}}) {
        auto settings = Settings();
        settings.platform = c.platform;
        settings.owned = {"noads_halcyra2"};
        StoreRun run(folder, settings);
        run.Start();
        run.heard.clear();
        std::vector<bool> answers;
        run.store.RestoreTransactions([&](bool ok) { answers.push_back(ok); });
        run.store.Advance(0.6);
        EXPECT_EQ(answers, std::vector<bool>{c.supported}) << c.platform;
        EXPECT_EQ(run.heard.size(), c.supported ? 1u : 0u) << c.platform;
    }
}

TEST_F(PurchaseServiceTest, ListedOutcomesAnswerTheNextPurchasesThenTheSheetWaits) {
    auto settings = Settings();
    settings.nextPurchases = {"fail:PaymentDeclined", "buy"};
    StoreRun run(folder, settings);
    run.Start();
    run.heard.clear();
    run.store.InitiatePurchase("noads_halcyra2");
    run.store.Advance(0.6);
    run.store.InitiatePurchase("noads_halcyra2");
    run.store.Advance(0.6);
    EXPECT_EQ(run.heard, (std::vector<std::string>{"failed noads_halcyra2 PaymentDeclined",
                                                   "delivered noads_halcyra2"}));
}

TEST_F(PurchaseServiceTest, ADamagedLedgerStopsTheRunAndIsKept) {
    std::filesystem::create_directories(folder / "store");
    std::ofstream(folder / "store" / "ledger.json") << "{\"transactions\": [tor";
    PurchaseService store;
    const Status reset = store.Reset(Settings(), folder);
    ASSERT_FALSE(reset);
    EXPECT_NE(reset.error().find("damaged"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "store" / "ledger.json"));
}

TEST_F(PurchaseServiceTest, SettingsAreRefusedByField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"platform": "Symbian"})", "\"platform\""},
        {R"({"currency": "usd"})", "\"currency\""},
        {R"({"initDelay": -1})", "\"initDelay\""},
        {R"({"initFailure": "Broken"})", "\"initFailure\""},
        {R"({"products": [{"id": "a", "prices": {"USD": "3,99"}}]})", "products[0].prices.USD"},
        {R"({"products": [{"id": "a", "prices": {"USD": "-1"}}]})", "products[0].prices.USD"},
        {R"({"products": [{"prices": {"USD": "1"}}]})", "products[0].id"},
        {R"({"products": [{"id": "a"}, {"id": "a"}]})", "products[1].id"},
        {R"({"products": [{"id": "a", "colour": 1}]})", "products[0].colour"},
        {R"({"nextPurchases": ["fail:Tired"]})", "\"nextPurchases\""},
        {R"({"owned": "noads"})", "\"owned\""},
        {R"({"extra": 1})", "unknown field \"extra\""},
        {R"([1])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        auto r = PurchaseServiceSettings::FromJson(c.json, "s.json");
        ASSERT_FALSE(r) << c.json;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
    auto shipped =
        BoundedFile::Read(std::filesystem::path(HALCYRA_SOURCE_ASSET_DIR) / "store" / "default.json", 65536);
    ASSERT_TRUE(shipped);
    auto parsed = PurchaseServiceSettings::FromJson(shipped.value(), "default.json");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value().products.size(), 3u);
}

}  // namespace
}  // namespace Engine
