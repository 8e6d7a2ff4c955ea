#pragma once

#include <map>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/core/GameRunOrders.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class ScrollColumn;
}  // namespace Engine

namespace Halcyra::ElevatorSystem {

class ElevatorUIFloor;

/// The elevator panel: a column with one button per storey, opened a second after the
/// porter steps into a stop. A reachable storey starts a ride, a storey whose stop is still
/// locked plays a video first; the exit button gives the joystick back.
class ElevatorUI : public Zember::Ostrin::Singleton<ElevatorUI> {
public:
    int RunOrder() const override { return RunOrders::ElevatorUI; }

    /// The column's position on the lowest storeys and the end it runs toward on the top one
    /// (units of the column's scroll range, see ScrollPosition).
    static constexpr float kLowScroll = 512.0f, kHighScroll = -1835.0f;
    /// Up to this storey the column stays at kLowScroll.
    static constexpr int kLowScrollFloors = 7;

    Engine::Handle<Engine::GameObject> panelHolder;      ///< Shown while active.
    Engine::Handle<Engine::RectTransform> floorsParent;  ///< The scrolling content with the buttons.
    Engine::Handle<Engine::ScrollColumn> floorsColumn;   ///< Its viewport; empty: no scrolling.
    Engine::Handle<Engine::Button> exitButton;
    Engine::Handle<ElevatorUIFloor> prevFloor;  ///< The button of the storey the panel opened on.
    /// Raised by Display with the current storey. A layout listening here lists, places and
    /// scrolls the buttons itself; without one the column scrolls by ScrollPosition.
    Engine::Event<int> onDisplay;

    /// The column's position for `currentFloor` with `buttonCount` buttons: kLowScroll up to
    /// storey 7, then linearly toward kHighScroll by currentFloor / buttonCount (clamped to
    /// 0 … 1).
    static float ScrollPosition(int currentFloor, int buttonCount);

    /// Every storey button by its number, found below the panel when it is created.
    const std::map<int, Engine::Handle<ElevatorUIFloor>>& ElevatorUIFloors() const { return floors_; }
    ElevatorUIFloor* GetFloor(int floorNumber) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The last position Display set (kLowScroll … kHighScroll).
    float scrollPosition() const { return scrollPosition_; }

    void Display();
    void Hide();
    bool IsShown() const;
    void GoToFloor(int floor);
    /// The exit button: the camera blends back, the joystick returns, the panel closes.
    void Exit();

private:
    std::map<int, Engine::Handle<ElevatorUIFloor>> floors_;
    float scrollPosition_ = kLowScroll;
};

}  // namespace Halcyra::ElevatorSystem
