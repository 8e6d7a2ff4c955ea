#pragma once

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Button;
class PointerEventTrigger;
class Text;
struct PointerEvent;
}  // namespace Engine

namespace Zember::Ostrin::UI {

class FillBar;

/// The in-play HUD: the tap-to-start overlay, the level label and the end-of-level panels,
/// plus lookups of the panels of other subsystems among its children.
///
/// Flow: waiting for start (overlay shown) → playing (after the first tap on the overlay or
/// the joystick) → ended (success or fail panel) → a reload of the level scene.
class InGameUI : public Engine::Component {
public:
    Engine::Handle<Engine::PointerEventTrigger> tapToStartEventTrigger;  ///< The full-screen overlay.
    Engine::Handle<Engine::Button> tapToContinueBtn;  ///< Found inside successPanel at start.
    Engine::Handle<Engine::Button> tapToRetryBtn;     ///< Found inside failPanel at start.
    Engine::Handle<Engine::GameObject> successPanel;  ///< Hidden at start.
    Engine::Handle<Engine::GameObject> failPanel;     ///< Hidden at start.
    Engine::Handle<Engine::Text> levelText;           ///< "LEVEL n".
    bool isStarted = false;                           ///< Set by the first tap on the overlay.
    bool isTyringLoadScene = false;                   ///< Set once continue or retry asked for a reload.

    /// Raised when the tap-to-start overlay is tapped (once).
    Engine::Event<> OnLevelStart;

    /// The progress bar among the children (inactive included), found once; logs
    /// "FillBar is missing! Try SetActive UISystems/InGameUI/Fillbar gameobject" when absent.
    UI::FillBar* FillBar();
    /// Panels of other subsystems among the children, found on first request and kept;
    /// each logs its missing line when absent. T is the panel's class.
    template <class T>
    T* RoomNumbersScrollUI() {
        return Find<T>(roomNumbersScrollUI_, "RoomNumbersScrollUI missing !", false);
    }
    template <class T>
    T* BuildUI() {
        return Find<T>(buildUI_, "BuildUI missing !", false);
    }
    template <class T>
    T* KeyImageSpawner() {
        return Find<T>(keyImageSpawner_, "KeyImageSpawner missing !", false);
    }
    template <class T>
    T* ElevatorUI() {
        return Find<T>(elevatorUI_, "Elevator UI missing!", true);
    }
    template <class T>
    T* FinanceControllerUI() {
        return Find<T>(financeControllerUI_, "FinanceControllerUI missing !", false);
    }

    void OpenSuccessPanel();
    void OpenFailPanel();
    /// The first call marks the level started, raises OnLevelStart, hides the overlay and
    /// starts the level; later calls do nothing.
    void TapToStart();
    /// Reload the level scene without the loading screen, once.
    void TapToContinue();
    void TapToRetry();

    /// Wires the end panels' buttons and the overlay, writes the level label (and keeps it
    /// following the level), hides both end panels and shows the overlay (unless a tap
    /// already started the level).
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevel(int level);
    template <class T>
    T* Find(Engine::Handle<Engine::Component>& cache, const char* missingLine, bool warning) {
        if (!cache) cache = gameObject()->GetComponentInChildren<T>(true);
        T* found = dynamic_cast<T*>(cache.get());
        if (!found) {
            if (warning)
                Engine::Log::Warning(missingLine, this);
            else
                Engine::Log::Error(missingLine, this);
        }
        return found;
    }
    void OnOverlayDown(const Engine::PointerEvent& event);
    void ReloadLevel();

    Engine::Handle<UI::FillBar> fillBar_;
    Engine::Handle<Engine::Component> roomNumbersScrollUI_, buildUI_, keyImageSpawner_, elevatorUI_,
        financeControllerUI_;
};

}  // namespace Zember::Ostrin::UI
