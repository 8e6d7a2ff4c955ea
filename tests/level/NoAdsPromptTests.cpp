/*
 * Checks the offer to remove ads from its display rule through to purchase, failure, restore and
 * price text. Tests of the static rules run without a scene, while the others call Open(), which
 * starts a purchase service and builds the HUD with the prompt on it. A purchase test opens the
 * panel, names the place of the click, answers for the store with Buy() or Fail(), then steps the
 * world so that the outcome arrives. Results are read from saved preferences, recorded analytics
 * and attribution events, and the active state of objects. That state is static and outlives a
 * test, so the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SystemSlot.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/monetization/BetterIAPButton.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/NoAdsOfferPrompt.h"
#include "game/monetization/NoAdsUtilities.h"
#include "game/monetization/RwManager.h"
#include "game/player/VariableJoystick.h"
#include "level/HudBuilder.h"
#include "level/NoAdsPromptBuilder.h"
#include "level/StoreBuilder.h"

namespace Halcyra::Monetization {
namespace {

using Engine::PurchaseService;
using Zember::Ostrin::PlayerPrefKeys;

constexpr const char* kPanel = "UISystems/NoAdsPrompt/Panel";
constexpr const char* kBuy = "UISystems/NoAdsPrompt/Panel/BuyButton";
// This button lies outside the prompt's panel, so it has to be checked separately: closing the
// panel does not by itself show that the button went away.
constexpr const char* kSecond = "UISystems/NoAdsHudButton";

/// The HUD with the offer over a purchase service with its ledger in a scratch folder; the
/// purchaser set up at once.
class NoAdsPromptTest : public ::testing::Test {
protected:
    // Preferences, recorded events and the offer's settings are static. Without these resets a
    // purchase in one test would leave ads disabled and events counted for the next.
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PublisherSdk::Reset();
        Engine::AttributionSdk::Reset();
        NoAdsUtilities::ResetToBuiltIn();
        Analytics::UserJourneyReporter::ResetToBuiltIn();
        // Naming the folder after the running test keeps the ledgers of different tests apart. It
        // is emptied first, so that purchases left by an interrupted run are not found again.
        folder =
            std::filesystem::temp_directory_path() /
            ("halcyra_noads_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        // The service is reset before its folder is deleted further down, because the singleton
        // lives on after the test and would otherwise keep settings that point at a removed
        // ledger.
        PurchaseService::Instance().Reset({}, {}).ok();
        Engine::PublisherSdk::Reset();
        Engine::AttributionSdk::Reset();
        NoAdsUtilities::ResetToBuiltIn();
        Engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(folder);
    }
    // Separate from SetUp so that a test can first change the store, for example its platform or
    // owned products. The service has to start before the scene loads, since the purchaser set up
    // below works with it.
    void Open(Engine::PurchaseServiceSettings store = Store()) {
        ASSERT_TRUE(Level::StartPurchaseService(world, store, folder).ok());
        world.RegisterScene("Hud", [](Engine::Scene&) {
            Engine::GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
            Engine::GameObject::Create("Joystick")->AddComponent<GamePlay::VariableJoystick>();
            Engine::GameObject* root = Engine::GameObject::Create("UISystems");
            Level::BuildHud(*root);
            Level::BuildNoAdsPrompt(*root, -132.0f);
        });
        world.LoadScene("Hud");
        world.Step();
        InAppPurchaser::Instance()->Setup();
        world.RunFor(0.6);
        prompt = world.FindFirstObjectByType<NoAdsOfferPrompt>();
        ASSERT_NE(prompt, nullptr);
    }
    static Engine::PurchaseServiceSettings Store() {
        Engine::PurchaseServiceSettings s;
        s.platform = "iOS";
        // The dollar prices differ per product, so a price shown or reported in dollars identifies
        // the product: 3.99 can only be noads_halcyra2. The euro price is the same for all three
        // and tells nothing apart.
        for (const auto& [id, price] :
             {std::pair{"noads_halcyra", "2.99"}, std::pair{"noads_halcyra2", "3.99"},
              std::pair{"noads_halcyra3", "4.99"}}) {
            Engine::PurchaseServiceSettings::Product p;
            p.id = id;
            p.title = "No Ads";
            p.prices = {{"USD", price}, {"EUR", "3.49"}};
            s.products.push_back(p);
        }
        return s;
    }
    bool Press(const char* path) { return Engine::UIEventSystem::For(world).Press(path); }
    // Reads the object's own flag, not that of its parents. A missing object also gives false, so
    // a test expecting false should first have seen the object present or active.
    bool Active(const char* path) {
        Engine::GameObject* go = world.Find(path);
        return go && go->activeSelf();
    }
    int Count(const std::string& name) { return Engine::PublisherSdk::CountOf(name); }
    // Searches from the newest event backwards and returns null if none matches. The pointer leads
    // into the member `events`, which the next call overwrites, so finish with one result before
    // asking for another.
    const Engine::AnalyticsEvent* LastNamed(const std::string& name) {
        events = Engine::PublisherSdk::Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // A null event or an absent parameter gives "(none)", so the comparison fails readably instead
    // of crashing. A parameter that holds something other than a string makes std::get throw.
    static std::string Text(const Engine::AnalyticsEvent* e, const char* param) {
        const auto* v = e ? e->params.Find(param) : nullptr;
        return v ? std::get<std::string>(*v) : "(none)";
    }

    // A fixed step of 0.01 s makes the timing repeatable: RunFor(0.32) covers about 32 frames,
    // whatever the speed of the machine.
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 100.0)};
    std::filesystem::path folder;
    NoAdsOfferPrompt* prompt = nullptr;
    std::vector<Engine::AnalyticsEvent> events;
};

TEST_F(NoAdsPromptTest, ThePromptRuleFollowsTheDeclineAndTheFrequency) {
    struct Case {
        bool shown;
        int frequency, journey, lastShown;
        bool showable;
    };
    // An offer not yet marked as shown may appear even at frequency 0. Once marked, frequency 0
    // blocks it for good; otherwise the journey level must be at least the frequency past the last
    // shown level. With frequency 3 and last shown 3, level 5 is too early (5 - 3 = 2) and level 6
    // is enough.
    for (const Case c : {Case{false, 0, 1, 0, true}, Case{true, 0, 9, 0, false}, Case{true, 3, 2, 0, false},
                         Case{true, 3, 3, 0, true}, Case{true, 3, 5, 3, false}, Case{true, 3, 6, 3, true}}) {
        PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown, c.shown);
        Engine::PlayerPrefs::SetInt(PlayerPrefKeys::Key::NoAdsLastShownLevel, c.lastShown);
        NoAdsUtilities::ShowFrequency = c.frequency;
        Analytics::UserJourneyReporter::JourneyLevel = c.journey;
        EXPECT_EQ(NoAdsUtilities::IsNoAdsPromptShowAble(), c.showable)
            << c.shown << " " << c.frequency << " " << c.journey << " " << c.lastShown;
    }
}

TEST_F(NoAdsPromptTest, ThePricePointChoosesProductAndToken) {
    struct Case {
        int remote;
        const char* product;
    };
    // The order of the cases matters: 0 and 4 are expected to give noads_halcyra3 only because 3
    // was set just before them.
    for (const Case c : {Case{1, "noads_halcyra"}, Case{2, "noads_halcyra2"}, Case{3, "noads_halcyra3"},
                         Case{0, "noads_halcyra3"}, Case{4, "noads_halcyra3"}}) {
        NoAdsUtilities::SetTargetType(c.remote);
        EXPECT_EQ(NoAdsUtilities::GetProductID(), c.product) << c.remote << " (other values keep the last)";
    }
}

TEST_F(NoAdsPromptTest, BuyingFromThePromptReportsItAndScalesTheOfferDown) {
    Open();
    prompt->OpenPromptPanel();
    Engine::GameObject* buy = world.Find(kBuy);
    ASSERT_NE(buy, nullptr);
    auto* iap = buy->GetComponent<BetterIAPButton>();
    ASSERT_TRUE(iap && iap->priceText);
    EXPECT_EQ(iap->priceText->text(), "$3.99");
    world.RunFor(1.7);
    ASSERT_TRUE(Press(kBuy));
    EXPECT_EQ(Text(LastNamed("iap_item_tapped"), "location"), "prompt");
    EXPECT_EQ(prompt->lastClickedPlace, "prompt");
    // Buy() plays the store's approval. Its effects are checked after the following Step, which
    // delivers the purchase.
    PurchaseService::Instance().Buy();
    world.Step();
    EXPECT_FALSE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true));
    EXPECT_TRUE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown));
    const auto* bought = LastNamed("iap_item_purchased");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(Text(bought, "product_id"), "noads_halcyra2");
    ASSERT_EQ(Engine::AttributionSdk::Events().size(), 1u);
    const auto attribution = Engine::AttributionSdk::Events().front();
    ASSERT_TRUE(attribution.revenue);
    EXPECT_DOUBLE_EQ(attribution.revenue->amount, 3.99);
    EXPECT_EQ(attribution.revenue->currency, "USD");
    EXPECT_EQ(attribution.partnerParameters.front().second, "noads_halcyra2");
    // The place is cleared once the purchase is settled, so a later one cannot be reported under
    // an old location.
    EXPECT_TRUE(prompt->lastClickedPlace.empty());
    EXPECT_TRUE(Active(kPanel)) << "it scales down first";
    world.RunFor(0.32);
    EXPECT_FALSE(Active(kPanel));
    EXPECT_FALSE(Active(kSecond));
}

class NoAdsPlaceTest : public NoAdsPromptTest, public ::testing::WithParamInterface<const char*> {};

// Unlike a purchase from the prompt itself, this one closes the panel without an animation. The
// panel outlasts the delivery frame and is gone one frame later, and a scale still at 1 shows that
// no shrinking had begun.
TEST_P(NoAdsPlaceTest, BuyingFromAnotherPlaceClosesTheOfferOnTheNextFrameUnscaled) {
    const std::string place = GetParam();
    Open();
    prompt->OpenPromptPanel();
    world.RunFor(0.5);
    prompt->OnPurchaseClicked(place);
    PurchaseService::Instance().Buy();
    world.Step();  // the delivery
    EXPECT_TRUE(Active(kPanel));
    world.Step();
    EXPECT_FALSE(Active(kPanel));
    EXPECT_EQ(world.Find(kPanel)->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Text(LastNamed("iap_item_purchased"), "location"), place);
}

// "prompt" is left out because that place takes the animated way out, which has its own test.
INSTANTIATE_TEST_SUITE_P(Places, NoAdsPlaceTest, ::testing::Values("settings", "noAdsIconBtn"));

TEST_F(NoAdsPromptTest, AFailedPurchaseIsReportedWithItsReasonAndTheOfferStays) {
    Open();
    prompt->OpenPromptPanel();
    world.RunFor(0.5);
    prompt->OnPurchaseClicked("prompt");
    PurchaseService::Instance().Fail(PurchaseService::FailureReason::PaymentDeclined);
    world.Step();
    const auto* failed = LastNamed("iap_payment_failed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Text(failed, "reason"), "PaymentDeclined");
    EXPECT_EQ(Text(failed, "location"), "prompt");
    EXPECT_EQ(Text(failed, "item_name"), "noads");
    EXPECT_TRUE(Active(kPanel));
    EXPECT_TRUE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true));
    EXPECT_TRUE(prompt->lastClickedPlace.empty());
}

// The store lists noads_halcyra3, but the offer here is the built-in noads_halcyra2. The product
// is handed straight to ProcessPurchase, which must still answer Complete while leaving ads
// enabled.
TEST_F(NoAdsPromptTest, AProductTheGameDoesNotSellFailsAndIsStillCompleted) {
    Open();
    PurchaseService::Product other;
    other.id = "noads_halcyra3";
    std::string heard;
    InAppPurchaser::Instance()->OnPurchaseFail.Add(
        this, [&](const PurchaseService::Product& p, PurchaseService::FailureReason r) {
            heard = p.id + " " + PurchaseService::ToString(r);
        });
    EXPECT_EQ(InAppPurchaser::Instance()->ProcessPurchase(other),
              PurchaseService::ProcessingResult::Complete);
    EXPECT_EQ(heard, "noads_halcyra3 ProductUnavailable");
    EXPECT_TRUE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true));
    EXPECT_EQ(Count("iap_payment_failed"), 1) << "reported as a failure of the offer";
}

TEST_F(NoAdsPromptTest, ARestoredPurchaseHidesTheSecondButtonWithoutAPurchaseEventAndRepeatsAreSpam) {
    auto store = Store();
    store.owned = {"noads_halcyra2"};
    Open(store);
    // Owning the product in the store is not enough: the button stays until the restore is asked
    // for.
    ASSERT_TRUE(Active(kSecond));
    prompt->OnRestoreTapped();
    world.RunFor(0.6);
    EXPECT_EQ(Count("restore_purchase_tapped"), 1);
    EXPECT_EQ(Count("restore_purchase_success"), 1);
    EXPECT_EQ(Count("iap_item_purchased"), 0);
    EXPECT_EQ(Engine::AttributionSdk::Count(), 0);
    EXPECT_FALSE(Active(kSecond));
    EXPECT_FALSE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true));
    EXPECT_TRUE(Active("UISystems/RestoredToast"));
    // The second restore finds the purchase already applied, so the success count stays at 1 and
    // the repeat is counted as spam instead.
    prompt->OnRestoreTapped();
    world.RunFor(0.6);
    EXPECT_EQ(Count("restore_purchase_success"), 1);
    EXPECT_EQ(Count("restore_purchase_spam"), 1);
}

TEST_F(NoAdsPromptTest, RestoreOnAPlatformWithoutItReportsItsFailureText) {
    auto store = Store();
    store.platform = "Android";
    Open(store);
    prompt->OnRestoreTapped();
    world.Step();
    // The failure text is part of the event's name, not a parameter, so the whole string has to
    // match.
    EXPECT_EQ(Count("restore_purchase_failed Not supported platform Android"), 1);
}

TEST_F(NoAdsPromptTest, TheToastFadesInStaysFadesOutAndGoes) {
    Open();
    Engine::GameObject* toast = world.Find("UISystems/RestoredToast");
    ASSERT_NE(toast, nullptr);
    toast->SetActive(true);
    // Halfway through the 0.8 s fade the alpha should be near 0.5; the wide bounds leave the
    // easing curve free.
    world.RunFor(0.4);
    Engine::GameObject* label = world.Find("UISystems/RestoredToast/Text");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->color.a, 0.2f);
    EXPECT_LT(text->color.a, 0.8f);
    world.RunFor(0.4 + 1.5);
    EXPECT_NEAR(text->color.a, 1.0f, 0.01f) << "in after 0.8 s, held 1.5 s";
    world.RunFor(3.6);
    EXPECT_FALSE(toast->activeSelf());
}

// An unknown code such as XXQ leaves the bare amount, and the digits are passed through as given,
// so "1.00" keeps its zeros.
TEST_F(NoAdsPromptTest, ThePriceTextTakesTheSymbolOfTheCodeOrNone) {
    struct Case {
        const char* price;
        const char* code;
        const char* text;
    };
    for (const Case c : {Case{"3.99", "USD", "$3.99"}, Case{"2.49", "GBP", "£2.49"},
                         Case{"3.49", "EUR", "€3.49"}, Case{"1.00", "XXQ", "1.00"}})
        EXPECT_EQ(BetterIAPButton::PriceText(c.price, c.code), c.text) << c.code;
}

}  // namespace
}  // namespace Halcyra::Monetization
