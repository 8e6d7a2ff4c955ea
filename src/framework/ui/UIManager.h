#pragma once

#include <functional>

#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "framework/core/SortedEnumerator.h"

namespace Zember::Ostrin::UI {

class InGameUI;
class NoAdsOfferPanel;
namespace Currency {
class CurrencyUI;
}

/// The single entry point through which gameplay reaches the HUD's panels (it sits on the
/// HUD's root). Panels are found among its children, inactive ones included, on first
/// request and kept for the life of the scene; a getter that finds nothing logs its
/// missing line and returns null, and the caller goes on without the panel.
class UIManager : public Singleton<UIManager> {
public:
    /// Debug-button strip labels and their position numbers.
    static constexpr const char* kAddMoneyLabel = "Add Money";
    static constexpr int kAddMoneyPosition = 5;
    static constexpr int kAddMoneyAmount = 10000;
    static constexpr const char* kTimeToggleLabel = "Time toggle";
    static constexpr int kTimeTogglePosition = 6;
    static constexpr float kFastTimeScale = 1.75f;
    static constexpr const char* kClearStackLabel = "Clear Stack";
    static constexpr int kClearStackPosition = 9;
    static constexpr const char* kAdsToggleLabel = "Ads Toggle";
    static constexpr int kAdsTogglePosition = 1;

    /// Whether the debug buttons may be created (with the remote debug mode on).
    bool isDebugButtonsActive = true;
    /// Prompt routines to run before the success panel, by priority (lower first).
    SortedEnumerator PromptList;
    /// Set once the level has ended either way.
    bool isContinueOrFailed = false;

    /// Empties the porter's carry stack for the "Clear Stack" debug button. The carrying
    /// code installs it; while it is empty the button only logs.
    static inline std::function<void()> ClearPlayerStack;

    /// Whether the remote configuration switched the debug buttons on. That switch belongs to the game, so
    /// the game's assembly installs the provider; without one (or after an empty one) the buttons stay off.
    static void SetDebugModeProvider(std::function<bool()> provider);

    /// The money counter as gameplay reaches it: through the scene's HUD manager, or the
    /// scene's counter itself when there is no manager. Logs "CurrencyUI missing !" and
    /// returns null when there is none.
    static Currency::CurrencyUI* Counter();

    UI::InGameUI* InGameUI();             ///< Logs "InGameUI missing !" when absent.
    Currency::CurrencyUI* CurrencyUI();   ///< Logs "CurrencyUI missing !" when absent.
    NoAdsOfferPanel* NoAdsOfferPrompt();  ///< Logs "NoAdsOfferPrompt missing !" when absent.
    /// The framework store (T has `Init()`, run on every access); logs "StoreSystem missing !".
    template <class T>
    T* StoreSystem() {
        T* store = Find<T>(storeSystem_, "StoreSystem missing !");
        if (store) store->Init();
        return store;
    }
    /// The framework leaderboard; logs "LeaderboardUI missing !".
    template <class T>
    T* Leaderboard() {
        return Find<T>(leaderboard_, "LeaderboardUI missing !");
    }
    /// The hotel-name panel; logs "HotelNameUI missing !".
    template <class T>
    T* HotelNameUI() {
        return Find<T>(hotelNameUI_, "HotelNameUI missing !");
    }

    /// Ends the level as completed: once only; reports the completion, runs the prompt
    /// routines one after another in priority order, then opens the success panel.
    void SuccessGame();
    /// Ends the level as failed: once only; reports the failure and opens the fail panel.
    void FailGame();

    /// Adds the debug buttons when the remote debug mode is on and isDebugButtonsActive.
    void Awake() override;

    /// The debug buttons' actions (also reachable for scripts and tests).
    static void DebugAddMoney();
    static void DebugTimeToggle();
    static void DebugClearStack();
    static void DebugAdsToggle();

private:
    template <class T>
    T* Find(Engine::Handle<Engine::Component>& cache, const char* missingLine) {
        if (!cache) cache = gameObject()->GetComponentInChildren<T>(true);
        T* found = dynamic_cast<T*>(cache.get());
        if (!found) Engine::Log::Error(missingLine, this);
        return found;
    }
    Engine::Routine RunPromptsThenOpenSuccess();
    void OpenSuccessPanel();
    void CreateDebugButtons();

    Engine::Handle<Engine::Component> inGameUI_, currencyUI_, noAdsOfferPrompt_, storeSystem_, leaderboard_,
        hotelNameUI_;
};

}  // namespace Zember::Ostrin::UI
