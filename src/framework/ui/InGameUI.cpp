/*
 * Runs the HUD's level flow: one tap on the overlay starts the level, and the buttons found in the
 * success and fail panels reload the current level scene. Start wires the buttons, the overlay and
 * the level label to their events, then hides both panels until OpenSuccessPanel or OpenFailPanel
 * shows one. Two flags, isStarted and isTyringLoadScene, let the start and the reload each go
 * through once, however many taps arrive.
 */
#include "framework/ui/InGameUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Text.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/LevelManager.h"
#include "framework/ui/FillBar.h"

namespace Zember::Ostrin::UI {

using Engine::GameObject;

UI::FillBar* InGameUI::FillBar() {
    // Searched on first use and kept in a handle; a failed search is not remembered, so the next
    // call tries again.
    if (!fillBar_) fillBar_ = gameObject()->GetComponentInChildren<UI::FillBar>(true);
    if (!fillBar_)
        Engine::Log::Error("FillBar is missing! Try SetActive UISystems/InGameUI/Fillbar gameobject", this);
    return fillBar_.get();
}

void InGameUI::Start() {
    if (GameObject* panel = successPanel.get())
        tapToContinueBtn = panel->GetComponentInChildren<Engine::Button>(true);
    if (GameObject* panel = failPanel.get())
        tapToRetryBtn = panel->GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = tapToContinueBtn.get()) b->onClick.AddListener<&InGameUI::TapToContinue>(this);
    if (Engine::Button* b = tapToRetryBtn.get()) b->onClick.AddListener<&InGameUI::TapToRetry>(this);
    // The event reports only later changes, so the stored level is written once by hand.
    ShowLevel(PlayerPrefKeys::CurrentLevel());
    PlayerPrefKeys::CurrentLevelChanged.Add<&InGameUI::ShowLevel>(this);
    if (Engine::PointerEventTrigger* overlay = tapToStartEventTrigger.get())
        overlay->onPointerDown.AddListener<&InGameUI::OnOverlayDown>(this);
    if (GameObject* panel = successPanel.get()) panel->SetActive(false);
    if (GameObject* panel = failPanel.get()) panel->SetActive(false);
    // A tap that came in before this first frame has started the level already; showing
    // the overlay again then would leave it covering the screen with nothing to hide it.
    if (Engine::PointerEventTrigger* overlay = tapToStartEventTrigger.get())
        overlay->gameObject()->SetActive(!isStarted);
}

// Every unlock completes a level while the HUD runs: the label follows each change.
void InGameUI::ShowLevel(int level) {
    if (Engine::Text* label = levelText.get()) label->setText("LEVEL " + std::to_string(level));
}

void InGameUI::OnDestroy() {
    // The level notification outlives this HUD and would otherwise call into a destroyed object.
    PlayerPrefKeys::CurrentLevelChanged.RemoveAllOf(this);
    if (Engine::Button* b = tapToContinueBtn.get()) b->onClick.RemoveListenersOf(this);
    if (Engine::Button* b = tapToRetryBtn.get()) b->onClick.RemoveListenersOf(this);
    if (Engine::PointerEventTrigger* overlay = tapToStartEventTrigger.get())
        overlay->onPointerDown.RemoveListenersOf(this);
}

void InGameUI::OnOverlayDown(const Engine::PointerEvent& /*event*/) {
    TapToStart();
}

void InGameUI::TapToStart() {
    if (isStarted) return;
    // Set before the event, so a listener that calls TapToStart again returns at once.
    // OnLevelStart listeners run while LevelManager still reads not playing.
    isStarted = true;
    OnLevelStart.Invoke();
    if (Engine::PointerEventTrigger* overlay = tapToStartEventTrigger.get())
        overlay->gameObject()->SetActive(false);
    SceneManagement::LevelManager::StartLevel();
}

// Same reload as a retry: InitLevelComplete has already advanced the counter, so after completing
// level 3 this loads level 4, while InitLevelFail leaves it at 3.
void InGameUI::TapToContinue() {
    ReloadLevel();
}

void InGameUI::TapToRetry() {
    ReloadLevel();
}

void InGameUI::ReloadLevel() {
    if (isTyringLoadScene) return;
    isTyringLoadScene = true;
    if (auto* manager = SceneManagement::GameManager::Instance())
        manager->LoadCurrentLevelScene(false);
    else
        Engine::Log::Error("GameManager missing !", this);
}

void InGameUI::OpenSuccessPanel() {
    if (GameObject* panel = successPanel.get()) panel->SetActive(true);
}

void InGameUI::OpenFailPanel() {
    if (GameObject* panel = failPanel.get()) panel->SetActive(true);
}

}  // namespace Zember::Ostrin::UI
