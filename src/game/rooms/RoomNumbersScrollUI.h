#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class PointerEventTrigger;
class RectTransform;
struct PointerEvent;
}  // namespace Engine

namespace Halcyra::GamePlay::RoomSystem {

class Room;
class RoomNumberHolder;

/// The strip at the screen's side listing, in ascending order, the rooms the porter is
/// taking guests to. It slides in while it has entries and out when it is empty or a prompt
/// window is open; a tap enlarges it from four entries on, the next joystick touch shrinks it.
class RoomNumbersScrollUI : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float PanelHolderOutTargetAnchorPosX = 170.0f;
    static constexpr float HeightIncreaseRate = 55.0f;  ///< Per entry beyond the third.
    static constexpr float kMaxHeightIncrease = 750.0f;
    static constexpr int kBigSizeMinEntries = 4;
    static constexpr float kSlideDuration = 0.3f;   ///< (s)
    static constexpr float kResizeDuration = 0.3f;  ///< (s)
    static constexpr int kDefaultHolderCapacity = 30;

    std::vector<Engine::Handle<RoomNumberHolder>> roomNumberHolders;  ///< Re-sorted in place.
    Engine::Handle<Engine::RectTransform> panelHolder;
    Engine::Handle<Engine::RectTransform> scrollArea;
    Engine::Handle<Engine::RectTransform> scrollBar;
    Engine::Handle<Engine::RectTransform> page;
    Engine::Handle<Engine::PointerEventTrigger> clickTrigger;

    Engine::Vector2 firstPanelPos{};
    Engine::Vector2 scrollAreaFirstDelta{};
    Engine::Vector2 pageFirstDelta{};
    Engine::Vector2 scrollBarFirstDelta{};
    Engine::Vector2 panelFirstDelta{};  ///< The card's size as designed; it grows with the scroll area.
    int activeNumberHolderCount = 0;
    bool isBigSize = false;

    RoomNumbersScrollUI() { roomNumberHolders.reserve(kDefaultHolderCapacity); }

    int TweenId() const { return tweenId_; }
    /// Extra height of an enlarged strip with `count` entries: (count − 3) × 55 within [0, 750].
    static float GrowFor(int count);

    void GenerateTweenIds() override;
    /// Listens to the entries, the tap area and the prompt window; reads the designed sizes.
    void Awake() override;
    /// Reads the designed panel position and slides the panel out at once.
    void Start() override;
    void OnDestroy() override;

    /// Shows `room` in the first unused entry and re-sorts; logs when every entry is in use.
    void AddNewRoom(Room* room);
    RoomNumberHolder* FindAvailableNumberHolder() const;
    void ChangeHierarchyAccordingToRoomNumbers();
    void ListenAllNumberHolders();
    void ChangeActiveNumberHolderCount(int value);
    void SlideInScrollUI();
    void SlideOutScrollUI();
    void SizeUpRoomUI();
    void SizeDownRoomUI();
    void InitializePanelStartPos();

private:
    void OnClick(const Engine::PointerEvent& event);
    void ListenJoystick(bool listen);

    int tweenId_ = 0;
    bool listeningJoystick_ = false;
};

}  // namespace Halcyra::GamePlay::RoomSystem
