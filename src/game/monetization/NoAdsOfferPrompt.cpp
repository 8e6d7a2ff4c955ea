/*
 * Runs the no-ads offer: opens and closes its panel, starts purchases and restores through
 * InAppPurchaser, and logs their outcomes. A tap stores its place in lastClickedPlace; the
 * purchase outcome reads it to tell a tapped purchase from an untapped delivery and to choose how
 * the panel closes, then empties it. Awake has to run before the first opening, because it records
 * the panel's resting position and subscribes to the purchaser. Delayed steps hold a handle to the
 * prompt and test it, since the object may be gone when they run.
 */
#include "game/monetization/NoAdsOfferPrompt.h"

#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/IPorterJoystick.h"
#include "game/monetization/BetterIAPButton.h"
#include "game/monetization/InAppPurchaser.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::Monetization {
namespace {
using Zember::Ostrin::PlayerPrefKeys;
using Zember::Ostrin::Analytics::AnalyticsManager;

enum ListenerTag : std::uintptr_t { kPrompt = 1, kSettings, kRestore, kNoThanks };

// Takes the action by value so that it lives in the coroutine's own frame; a reference parameter
// could dangle once the routine suspends.
Engine::Routine NextFrame(std::function<void()> action) {
    co_await Engine::NextFrame{};
    action();
}

// An unassigned button is skipped, so a scene that lacks one still gets the others wired.
void Listen(Engine::Button* button, const void* owner, std::function<void()> action, std::uintptr_t tag) {
    if (button) button->onClick.AddListener(owner, std::move(action), tag);
}
}  // namespace

void NoAdsOfferPrompt::Awake() {
    // OpenPromptPanel puts the panel back to this position at each opening, so it must be read
    // before anything moves the panel.
    if (Engine::RectTransform* panel = panelHolder.get()) startAnchoredPosition = panel->anchoredPosition;
    if (BetterIAPButton* b = promptBetterIAPButton.get()) {
        Listen(
            b->Btn(), this, [this] { OnPurchaseClicked("prompt"); }, kPrompt);
        b->Setup(NoAdsUtilities::GetProductID());
    }
    if (BetterIAPButton* b = settingsBetterIAPButton.get()) {
        Listen(
            b->Btn(), this, [this] { OnPurchaseClicked("settings"); }, kSettings);
        b->Setup(NoAdsUtilities::GetProductID());
    }
    if (InAppPurchaser* purchaser = InAppPurchaser::Instance()) {
        purchaser->OnPurchaseComplete.Add<&NoAdsOfferPrompt::CheckProductID>(this);
        purchaser->OnPurchaseFail.Add<&NoAdsOfferPrompt::OnPurchaseFailed>(this);
        purchaser->OnRestoreComplete.Add<&NoAdsOfferPrompt::OnRestoreComplete>(this);
        purchaser->OnRestoreFail.Add<&NoAdsOfferPrompt::OnRestoreFail>(this);
        subscribed_ = true;
    } else {
        Engine::Log::Error("InAppPurchaser missing !", this);
    }
    Listen(
        restoreButton.get(), this, [this] { OnRestoreTapped(); }, kRestore);
    Listen(
        noThanksBtn.get(), this, [this] { NoThanksBtnClicked(); }, kNoThanks);
    // A purchase of an earlier run means no second button in this one.
    if (!PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsAdsEnable, true)) HideSecondButton();
}

void NoAdsOfferPrompt::OnDestroy() {
    if (subscribed_)
        if (InAppPurchaser* purchaser = InAppPurchaser::Instance()) {
            // The purchaser can outlive this prompt, so its events must drop their pointer to it;
            // otherwise a later outcome would call into a destroyed object.
            purchaser->OnPurchaseComplete.RemoveAllOf(this);
            purchaser->OnPurchaseFail.RemoveAllOf(this);
            purchaser->OnRestoreComplete.RemoveAllOf(this);
            purchaser->OnRestoreFail.RemoveAllOf(this);
        }
    subscribed_ = false;
    for (auto* button : {restoreButton.get(), noThanksBtn.get()})
        if (button) button->onClick.RemoveListenersOf(this);
}

Engine::RectTransform* NoAdsOfferPrompt::PanelHolder() {
    return panelHolder.get();
}

void NoAdsOfferPrompt::SetJoystickActive(bool value) {
    if (auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::IPorterJoystick>(true))
        joystick->SetJoystickActive(value);
}

void NoAdsOfferPrompt::OpenPromptPanel() {
    Engine::RectTransform* panel = panelHolder.get();
    if (!panel) return;
    // Stops tweens still running under this id, such as the shrink after a purchase, whose
    // completion would otherwise close the panel just opened.
    Engine::Tweens::Kill(TweenId());
    panel->anchoredPosition = startAnchoredPosition;
    panel->gameObject()->SetActive(true);
    panel->transform()->setLocalScale({0, 0, 1});
    Engine::Tweens::Scale(panel->transform(), Engine::Vector3{1, 1, 1}, scaleDuration).SetId(TweenId());
    SetJoystickActive(false);
    if (Engine::Button* noThanks = noThanksBtn.get()) {
        // The button ignores taps until it has fully grown. Its growth waits 0.35 + 1.0 = 1.35 s
        // and takes 0.3 s, so it can be tapped about 1.65 s after opening.
        noThanks->setInteractable(false);
        noThanks->transform()->setLocalScale({0, 0, 1});
        Engine::Handle<Engine::Button> handle = noThanks;
        Engine::Tweens::Scale(noThanks->transform(), Engine::Vector3{1, 1, 1}, kNoThanksGrow)
            .SetDelay(scaleDuration + NoThanksDuration)
            .SetId(TweenId())
            .OnComplete([handle] {
                if (handle) handle->setInteractable(true);
            });
    }
}

// The last step of each way out, whether or not a shrink came before it. It hands back the
// joystick that OpenPromptPanel took; on a panel already closed it only repeats both settings.
void NoAdsOfferPrompt::ClosePanel() {
    if (Engine::RectTransform* panel = panelHolder.get()) panel->gameObject()->SetActive(false);
    SetJoystickActive(true);
}

void NoAdsOfferPrompt::OnPurchaseClicked(std::string_view place) {
    // Stored before the purchase starts, so that an outcome raised from inside BuyNoADS already
    // finds its place.
    lastClickedPlace = std::string(place);
    AnalyticsManager::LogIAPEvents(
        AnalyticsManager::IapItemStatus::iap_item_tapped,
        Engine::AnalyticsParams().Set("item_name", "noads").Set("location", lastClickedPlace));
    if (InAppPurchaser* purchaser = InAppPurchaser::Instance())
        purchaser->BuyNoADS();
    else
        Engine::Log::Error("InAppPurchaser missing !", this);
}

void NoAdsOfferPrompt::SetupPurchaseButton(Engine::GameObject& button) {
    // An existing component is reused, so calling this twice on one object does not stack a second
    // one.
    auto* iap = button.GetComponent<BetterIAPButton>();
    if (!iap) iap = button.AddComponent<BetterIAPButton>();
    iap->Setup(NoAdsUtilities::GetProductID());
}

void NoAdsOfferPrompt::HideSecondButton() {
    if (BetterIAPButton* b = settingsBetterIAPButton.get()) b->gameObject()->SetActive(false);
}

void NoAdsOfferPrompt::CheckProductID(const Engine::PurchaseService::Product& product) {
    // Compares with the price point on sale at the moment of delivery; other product ids are
    // ignored here.
    if (product.id != NoAdsUtilities::GetProductID()) return;
    if (lastClickedPlace.empty()) {
        // Delivered without a tap (restored, or completed after a restart): no purchase event.
        HideSecondButton();
        ClosePanel();
        return;
    }
    NoAdsUtilities::SendNoAdsEvent(lastClickedPlace, product);
    // Read before the place is cleared, because the choice of closing below depends on it.
    // Clearing makes a later delivery without a tap take the silent branch above.
    const bool fromPrompt = lastClickedPlace == "prompt";
    lastClickedPlace.clear();
    Engine::Handle<NoAdsOfferPrompt> self = this;
    // Waits a frame, so the settings button is not switched off while the purchaser's event is
    // still being delivered.
    StartRoutine(NextFrame([self] {
        if (self) self->HideSecondButton();
    }));
    // Bought from the prompt, the panel shrinks for 0.3 s and is then switched off; bought from
    // elsewhere, it is switched off on the next frame with no animation.
    if (fromPrompt) {
        if (Engine::RectTransform* panel = panelHolder.get())
            Engine::Tweens::Scale(panel->transform(), Engine::Vector3{0, 0, 1}, kPromptCloseDuration)
                .SetId(TweenId())
                .OnComplete([self] {
                    if (self) self->ClosePanel();
                });
        else
            ClosePanel();
    } else {
        StartRoutine(NextFrame([self] {
            if (self) self->ClosePanel();
        }));
    }
}

void NoAdsOfferPrompt::OnPurchaseFailed(const Engine::PurchaseService::Product& product,
                                        Engine::PurchaseService::FailureReason reason) {
    if (product.id.empty()) return;
    AnalyticsManager::LogIAPEvents(AnalyticsManager::IapItemStatus::iap_payment_failed,
                                   Engine::AnalyticsParams()
                                       .Set("item_name", "noads")
                                       .Set("location", lastClickedPlace)
                                       .Set("reason", Engine::PurchaseService::ToString(reason)));
    // Ends the pending tap, so that a later delivery is not credited to this failed attempt.
    lastClickedPlace.clear();
}

void NoAdsOfferPrompt::NoThanksBtnClicked() {
    Engine::Handle<NoAdsOfferPrompt> self = this;
    if (Engine::RectTransform* panel = panelHolder.get())
        Engine::Tweens::Scale(panel->transform(), Engine::Vector3{0, 0, 1}, scaleDuration).OnComplete([self] {
            if (self) self->ClosePanel();
        });
    AnalyticsManager::LogPromptNoAds(kPromptId, false);
    // Raised as the shrink starts, not when it ends; the duration passed on tells listeners how
    // long the panel stays visible. The false after it reports the offer as declined.
    NoThanksButtonClicked.Invoke(scaleDuration);
    OnOfferResultCallback.Invoke(false);
}

void NoAdsOfferPrompt::OnRestoreTapped() {
    AnalyticsManager::LogEvent("restore_purchase_tapped");
    if (InAppPurchaser* purchaser = InAppPurchaser::Instance()) purchaser->RestorePurchases();
}

void NoAdsOfferPrompt::OnRestoreComplete() {
    // The stored flag separates the first completed restore from repeats, also across runs: the
    // first logs success, later ones log the spam event.
    if (!PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsRestoreSuccess)) {
        AnalyticsManager::LogEvent("restore_purchase_success");
        PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsRestoreSuccess, true);
    } else {
        AnalyticsManager::LogEvent("restore_purchase_spam");
    }
    if (Engine::GameObject* toast = restoredToast.get()) {
        // Switched off first so that a toast still on screen from an earlier restore is activated
        // afresh; switching on an active object would change nothing.
        toast->SetActive(false);
        toast->SetActive(true);
    }
}

void NoAdsOfferPrompt::OnRestoreFail(const std::string& reason) {
    // The reason becomes part of the event name, so each distinct reason is logged under a name of
    // its own.
    AnalyticsManager::LogEvent("restore_purchase_failed " + reason);
}

}  // namespace Halcyra::Monetization
