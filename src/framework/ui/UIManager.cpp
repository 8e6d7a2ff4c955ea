/*
 * Connects gameplay code to the HUD and decides how a level ends. SuccessGame and FailGame report
 * the result to LevelManager and open the matching panel through InGameUI; a success first plays
 * the queued prompts one after another. In debug mode, Awake also adds buttons to the HUD, whose
 * static handlers work without a manager instance.
 */
#include "framework/ui/UIManager.h"

#include <cmath>

#include "engine/time/Time.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/LevelManager.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/DebugButtons.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/NoAdsOfferPanel.h"

namespace Zember::Ostrin::UI {
namespace {

// A function-local static is built on first use, so a provider can be registered before any
// UIManager exists and regardless of static initialisation order.
std::function<bool()>& DebugModeProvider() {
    static std::function<bool()> provider;
    return provider;
}

}  // namespace

// Awake reads the provider once, so it has to be set before the manager wakes to have an effect on
// the buttons.
void UIManager::SetDebugModeProvider(std::function<bool()> provider) {
    DebugModeProvider() = std::move(provider);
}

UI::InGameUI* UIManager::InGameUI() {
    return Find<UI::InGameUI>(inGameUI_, "InGameUI missing !");
}

Currency::CurrencyUI* UIManager::CurrencyUI() {
    return Find<Currency::CurrencyUI>(currencyUI_, "CurrencyUI missing !");
}

NoAdsOfferPanel* UIManager::NoAdsOfferPrompt() {
    return Find<NoAdsOfferPanel>(noAdsOfferPrompt_, "NoAdsOfferPrompt missing !");
}

// Without a manager, falls back to the counter's own singleton, so static callers such as
// DebugAddMoney still reach it. May return null after logging.
Currency::CurrencyUI* UIManager::Counter() {
    if (UIManager* manager = Instance()) return manager->CurrencyUI();
    Currency::CurrencyUI* counter = Currency::CurrencyUI::Instance();
    if (!counter) Engine::Log::Error("CurrencyUI missing !");
    return counter;
}

void UIManager::Awake() {
    const auto& debugMode = DebugModeProvider();
    if (debugMode && debugMode() && isDebugButtonsActive) CreateDebugButtons();
}

void UIManager::CreateDebugButtons() {
    UI::InGameUI* hud = InGameUI();
    if (!hud) return;
    Engine::Transform& parent = *hud->transform();
    DebugButtons::Add(parent, kAddMoneyLabel, kAddMoneyPosition, &UIManager::DebugAddMoney);
    DebugButtons::Add(parent, kTimeToggleLabel, kTimeTogglePosition, &UIManager::DebugTimeToggle);
    DebugButtons::Add(parent, kClearStackLabel, kClearStackPosition, &UIManager::DebugClearStack);
    DebugButtons::Add(parent, kAdsToggleLabel, kAdsTogglePosition, &UIManager::DebugAdsToggle);
}

void UIManager::DebugAddMoney() {
    if (Currency::CurrencyUI* counter = Counter()) counter->AddMoney(kAddMoneyAmount);
}

void UIManager::DebugTimeToggle() {
    // Compares with a tolerance of 0.1 because the scale is a float: 1.05 counts as normal speed
    // and switches to kFastTimeScale, while 0.5 goes back to 1.
    Engine::Time::setTimeScale(std::fabs(Engine::Time::timeScale() - 1.0f) <= 0.1f ? kFastTimeScale : 1.0f);
}

void UIManager::DebugClearStack() {
    if (ClearPlayerStack)
        ClearPlayerStack();
    else
        Engine::Log::Warning("Clear Stack is not available in this build");
}

void UIManager::DebugAdsToggle() {
    const std::string key = PlayerPrefKeys::Key::IsDebugAdsEnable;
    // An unset key reads as true, so the first toggle stores false.
    PlayerPrefKeys::SetBool(key, !PlayerPrefKeys::GetBool(key, true));
}

void UIManager::SuccessGame() {
    if (isContinueOrFailed) return;
    SceneManagement::LevelManager::InitLevelComplete();
    // FailGame tests and sets the same flag, so the first result wins and a later success or
    // failure is ignored.
    isContinueOrFailed = true;
    const bool hasPrompts = !PromptList.IsNull() && !PromptList.GetInvocationList().empty();
    // The prompts need a routine, which needs an active object; otherwise the list is cleared and
    // the panel opens immediately.
    if (hasPrompts && gameObject()->activeInHierarchy()) {
        StartRoutine(RunPromptsThenOpenSuccess());
        return;
    }
    PromptList.SetNull();
    OpenSuccessPanel();
}

Engine::Routine UIManager::RunPromptsThenOpenSuccess() {
    // Each prompt runs to its end before the next starts. The list is read again after
    // every prompt, so one added meanwhile still runs in its priority place.
    for (;;) {
        Engine::Routine* next = nullptr;
        for (Engine::Routine* prompt : PromptList.GetInvocationList())
            if (prompt->valid()) {
                next = prompt;
                break;
            }
        if (!next) break;
        // Awaiting moves the routine out of its list entry. The valid() test then passes over that
        // entry on the next scan, which is how the loop advances and finally ends.
        co_await std::move(*next);
    }
    PromptList.SetNull();
    OpenSuccessPanel();
}

void UIManager::OpenSuccessPanel() {
    if (UI::InGameUI* hud = InGameUI()) hud->OpenSuccessPanel();
}

void UIManager::FailGame() {
    if (isContinueOrFailed) return;
    SceneManagement::LevelManager::InitLevelFail();
    isContinueOrFailed = true;
    if (UI::InGameUI* hud = InGameUI()) hud->OpenFailPanel();
}

}  // namespace Zember::Ostrin::UI
