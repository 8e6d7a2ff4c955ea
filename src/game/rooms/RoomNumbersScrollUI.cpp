/*
 * Keeps a sorted strip of room numbers and moves or resizes its panel to suit. AddNewRoom fills an
 * unused entry, and the entries' opened and closed events drive activeNumberHolderCount, which
 * decides whether the panel slides in or out. Prompt windows push it out and let it return through
 * the same slide methods. Slides and resizes share one tween id, so each new one first completes
 * whatever is still running. The designed position and sizes are captured at startup, before the
 * strip alters them, and serve as the base for every later move.
 */
#include "game/rooms/RoomNumbersScrollUI.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/PromptManager.h"
#include "game/player/VariableJoystick.h"
#include "game/rooms/RoomNumberHolder.h"

namespace Halcyra::GamePlay::RoomSystem {
namespace {

using Zember::Ostrin::UI::PromptManager;

// Animates the height alone and leaves the width as it is. The callbacks hold a handle, so a rect
// destroyed midway is simply no longer written to.
Engine::Tween TweenHeight(Engine::RectTransform* rect, float height, int id) {
    Engine::Handle<Engine::RectTransform> target(rect);
    return Engine::Tweens::To([target] { return target ? target->sizeDelta.y : 0.0f; },
                              [target](float y) {
                                  if (target) target->sizeDelta.y = y;
                              },
                              height, RoomNumbersScrollUI::kResizeDuration)
        .SetEase(Engine::Ease::InSine)
        .SetId(id)
        .SetTarget(rect);
}

}  // namespace

float RoomNumbersScrollUI::GrowFor(int count) {
    // Four entries give 1 × 55 = 55 and sixteen give 715; seventeen would give 770 and are held at
    // 750. Three or fewer give 0, never a negative height.
    return std::min(std::max(static_cast<float>(count - 3) * HeightIncreaseRate, 0.0f), kMaxHeightIncrease);
}

void RoomNumbersScrollUI::GenerateTweenIds() {
    // The instance's own id, so that Complete(tweenId_) is aimed at this strip's slides and
    // resizes.
    tweenId_ = GetInstanceID();
}

void RoomNumbersScrollUI::Awake() {
    GenerateTweenIds();
    ListenAllNumberHolders();
    if (Engine::PointerEventTrigger* trigger = clickTrigger.get())
        trigger->onPointerClick.AddListener<&RoomNumbersScrollUI::OnClick>(this);
    // Growing and shrinking both compute from these stored sizes, not from the current ones, so
    // repeated taps do not add up.
    if (scrollArea) scrollAreaFirstDelta = scrollArea->sizeDelta;
    if (page) pageFirstDelta = page->sizeDelta;
    if (scrollBar) scrollBarFirstDelta = scrollBar->sizeDelta;
    if (panelHolder) panelFirstDelta = panelHolder->sizeDelta;
    if (PromptManager* prompts = PromptManager::Instance()) {
        prompts->OnPromptOpen.Add<&RoomNumbersScrollUI::SlideOutScrollUI>(this);
        prompts->OnPromptClose.Add<&RoomNumbersScrollUI::SlideInScrollUI>(this);
    }
}

void RoomNumbersScrollUI::Start() {
    InitializePanelStartPos();
}

void RoomNumbersScrollUI::OnDestroy() {
    // The manager may already be gone when the scene is torn down, hence the check before
    // unsubscribing.
    if (PromptManager* prompts = PromptManager::Instance()) {
        prompts->OnPromptOpen.RemoveAllOf(this);
        prompts->OnPromptClose.RemoveAllOf(this);
    }
    ListenJoystick(false);
}

void RoomNumbersScrollUI::InitializePanelStartPos() {
    if (Engine::RectTransform* panel = panelHolder.get()) {
        // The designed position has to be saved before x is overwritten, because SlideInScrollUI
        // uses it as its destination.
        firstPanelPos = panel->anchoredPosition;
        panel->anchoredPosition.x = PanelHolderOutTargetAnchorPosX;
    }
}

void RoomNumbersScrollUI::ListenAllNumberHolders() {
    for (const auto& holder : roomNumberHolders) {
        if (!holder) continue;
        // The count follows these events alone; nothing here recounts the entries, so each opening
        // must be matched by one closing.
        holder->OnNumberHolderOpened.Add(
            this, [this] { ChangeActiveNumberHolderCount(1); }, 1);
        holder->OnNumberHolderClosed.Add(
            this, [this] { ChangeActiveNumberHolderCount(-1); }, 2);
    }
}

RoomNumberHolder* RoomNumbersScrollUI::FindAvailableNumberHolder() const {
    // An entry is free when its own object is inactive, whatever number it still holds; one that
    // is still active is passed over.
    for (const auto& holder : roomNumberHolders)
        if (holder && !holder->gameObject()->activeSelf()) return holder.get();
    return nullptr;
}

void RoomNumbersScrollUI::AddNewRoom(Room* room) {
    RoomNumberHolder* holder = FindAvailableNumberHolder();
    // With every entry in use the room is left out of the strip; it is not queued for later.
    if (!holder) {
        Engine::Log::Info("There is no available number holder", this);
        return;
    }
    // Assigned before the sort, which orders the entries by CurrentNumber.
    holder->AssignRoomScroll(room);
    ChangeHierarchyAccordingToRoomNumbers();
}

void RoomNumbersScrollUI::ChangeHierarchyAccordingToRoomNumbers() {
    // Empty handles count as 0 and so sort ahead of real room numbers. The stable sort keeps
    // entries with equal numbers in their previous order, so they do not swap places on screen.
    std::stable_sort(
        roomNumberHolders.begin(), roomNumberHolders.end(),
        [](const Engine::Handle<RoomNumberHolder>& a, const Engine::Handle<RoomNumberHolder>& b) {
            const int na = a ? a->CurrentNumber : 0;
            const int nb = b ? b->CurrentNumber : 0;
            return na < nb;
        });
    // Sorting the vector does not move anything on screen; the sibling order has to be copied from
    // it.
    for (std::size_t i = 0; i < roomNumberHolders.size(); ++i)
        if (RoomNumberHolder* holder = roomNumberHolders[i].get())
            holder->transform()->SetSiblingIndex(static_cast<int>(i));
}

void RoomNumbersScrollUI::ChangeActiveNumberHolderCount(int value) {
    const int before = activeNumberHolderCount;
    activeNumberHolderCount += value;
    // Only the step up from zero slides the strip in: 0 to 1 does, 1 to 2 does not, and 1 to 0
    // slides it out below.
    if (value > 0 && before <= 0) SlideInScrollUI();
    if (activeNumberHolderCount <= 0) SlideOutScrollUI();
}

void RoomNumbersScrollUI::SlideInScrollUI() {
    // Also called when a prompt closes, at which point an empty strip has to stay out.
    if (activeNumberHolderCount <= 0) return;
    // The strip stays out of a prompt window's way until it closes.
    if (PromptManager* prompts = PromptManager::Instance(); prompts && prompts->IsPromptOpen) return;
    Engine::RectTransform* panel = panelHolder.get();
    if (!panel) return;
    // Must come before the new tween is created, since that one carries the same id and would be
    // completed too.
    Engine::Tweens::Complete(tweenId_);
    Engine::Handle<Engine::RectTransform> target(panel);
    Engine::Tweens::To([target] { return target ? target->anchoredPosition : Engine::Vector2{}; },
                       [target](Engine::Vector2 p) {
                           if (target) target->anchoredPosition = p;
                       },
                       firstPanelPos, kSlideDuration)
        .SetEase(Engine::Ease::OutBack)
        .SetId(tweenId_)
        .SetTarget(panel);
}

// Does not look at the count, because a prompt opening sends the strip out even while it has
// entries. Only x is animated; the slide back in restores the whole position.
void RoomNumbersScrollUI::SlideOutScrollUI() {
    Engine::RectTransform* panel = panelHolder.get();
    if (!panel) return;
    Engine::Tweens::Complete(tweenId_);
    Engine::Handle<Engine::RectTransform> target(panel);
    Engine::Tweens::To([target] { return target ? target->anchoredPosition.x : 0.0f; },
                       [target](float x) {
                           if (target) target->anchoredPosition.x = x;
                       },
                       PanelHolderOutTargetAnchorPosX, kSlideDuration)
        .SetEase(Engine::Ease::InBack)
        .SetId(tweenId_)
        .SetTarget(panel);
}

void RoomNumbersScrollUI::OnClick(const Engine::PointerEvent& /*event*/) {
    SizeUpRoomUI();
}

void RoomNumbersScrollUI::SizeUpRoomUI() {
    // A second tap while enlarged does nothing, and below four entries there would be no extra
    // height to show.
    if (isBigSize || activeNumberHolderCount < kBigSizeMinEntries) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
    isBigSize = true;
    // Brings a slide or an earlier resize to its end first, so that no two tweens write the same
    // rect.
    Engine::Tweens::Complete(tweenId_);
    const float grow = GrowFor(activeNumberHolderCount);
    if (scrollArea) TweenHeight(scrollArea.get(), scrollAreaFirstDelta.y + grow, tweenId_);
    if (page) TweenHeight(page.get(), pageFirstDelta.y + grow, tweenId_);
    // The card around the list grows with it, or the last entries would be drawn past it.
    if (panelHolder) TweenHeight(panelHolder.get(), panelFirstDelta.y + grow, tweenId_);
    // The bar takes its new height at once, without a tween.
    if (scrollBar) scrollBar->sizeDelta.y = scrollBarFirstDelta.y + grow;
    // Subscribed only while enlarged; the next joystick touch runs SizeDownRoomUI, which
    // unsubscribes again.
    ListenJoystick(true);
}

void RoomNumbersScrollUI::SizeDownRoomUI() {
    isBigSize = false;
    Engine::Tweens::Complete(tweenId_);
    if (scrollArea) TweenHeight(scrollArea.get(), scrollAreaFirstDelta.y, tweenId_);
    if (page) TweenHeight(page.get(), pageFirstDelta.y, tweenId_);
    if (panelHolder) TweenHeight(panelHolder.get(), panelFirstDelta.y, tweenId_);
    if (scrollBar) scrollBar->sizeDelta = scrollBarFirstDelta;
    ListenJoystick(false);
}

void RoomNumbersScrollUI::ListenJoystick(bool listen) {
    // OnDestroy comes through here as well, when there may be no current world left to search.
    Engine::World* world = Engine::World::CurrentOrNull();
    auto* joystick = world ? world->FindFirstObjectByType<VariableJoystick>(true) : nullptr;
    if (!joystick) return;
    // Removing first keeps a repeated call from subscribing twice, and is all that is needed when
    // listen is false.
    joystick->OnPointerDownEvent.Remove<&RoomNumbersScrollUI::SizeDownRoomUI>(this);
    if (listen) joystick->OnPointerDownEvent.Add<&RoomNumbersScrollUI::SizeDownRoomUI>(this);
}

}  // namespace Halcyra::GamePlay::RoomSystem
