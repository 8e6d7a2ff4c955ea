#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SystemSlot.h"
#include "engine/ui/TextInputBackend.h"

namespace Engine {

class Button;
class Canvas;
class GameObject;
class Input;
class InputField;
class PointerEventTrigger;
class ScrollColumn;
class TextMeasurer;
class World;
struct UIDrawList;

/// The interface's touch handling, keyboard focus and draw list, one per world.
///
/// Touches: for every Down the canvases are hit in reverse drawing order (higher sorting
/// order first, then the topmost element). The hit is the last-drawn active element under
/// the touch whose Graphic is a raycast target, or that has an interactive component
/// (Button, PointerEventTrigger, InputField, ScrollColumn) and no Graphic at all; clip
/// rectangles (RectMask, ScrollColumn) cut hit areas as they cut drawing. A hit claims the pointer in Input,
/// so the joystick never sees it; the touch then goes to the nearest interactive component at or above the
/// hit (press), and drags to the nearest ScrollColumn above it. A click is a Down and an Up whose hits lead
/// to the same component. A touch that hits nothing is left to the game.
///
/// Everything runs inside the world's Input phase, while Input delivers the frame's pointer
/// events, and works the same without a window: layout is computed when it is needed (at a
/// hit test, a query or a draw-list build), from Screen's size and the main camera.
class UIEventSystem : public std::enable_shared_from_this<UIEventSystem> {
public:
    static constexpr SystemSlot kSystemSlot = SystemSlot::UIEvents;
    /// Makes the system of `world` into its slot; use World::System<UIEventSystem>() or For().
    static UIEventSystem& CreateIn(World& world);
    /// The system of `world` (world.System<UIEventSystem>()), made on first use; it lives as
    /// long as the world.
    static UIEventSystem& For(World& world);
    static UIEventSystem& Current();

    /// Pixels a touch must travel before a ScrollColumn takes it from a press. [>= 0]
    float dragThreshold = 10.0f;

    // ---- canvases (Canvas registers itself while enabled)
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Enabled root canvases, in drawing order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // ---- hit tests and script presses
    /// The element a touch at `screen` (px) would hit; null when it would reach the game.
    GameObject* Raycast(Vector2 screen) const;
    /// True when a touch at `screen` would be taken by the interface.
    bool IsOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
    /// Presses the element at `objectPath` ("Root/Child/Button", as World::Find reads it) as a
    /// tap at its centre would, without hit testing: down, up and click of its nearest
    /// interactive component. Returns false (with a warning) when the object is missing or
    /// inactive, has no interactive component, or its button is not interactable.
    bool Press(const std::string& objectPath);
    bool Press(GameObject& object);

    // ---- keyboard focus and text entry
    InputField* focusedField() const;
    /// Gives `field` the keyboard focus (null: none). The field that had it finishes editing.
    void SetFocus(InputField* field);
    /// Platform text entry; may be null (headless: text arrives only through QueueText).
    void SetTextInputBackend(std::shared_ptr<TextInputBackend> backend);
    TextInputBackend* textInputBackend() const { return textInput_.get(); }
    /// Typed text (UTF-8) and editing keys for the focused field, applied in the next Input phase.
    void QueueText(std::string utf8);
    void QueueKey(EditKey key);
    /// The input method's text still being composed (shown in the focused field, not typed).
    void QueueComposition(std::string utf8);

    // ---- drawing
    /// Font metrics for layout; null restores the built-in monospace estimate.
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const;
    /// Lays out every enabled canvas and appends its draw commands, in drawing order. `list`
    /// is cleared first (its storage is reused).
    void BuildDrawList(UIDrawList& list) const;

    /// The Input phase step: applies queued text and keys. The world calls it.
    void Step();

    UIEventSystem() = default;
    ~UIEventSystem();
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

private:
    struct PressState {
        Handle<GameObject> handler;   ///< Object of the pressed interactive component.
        Handle<ScrollColumn> scroll;  ///< Column that takes the drag, if any.
        Vector2 pressPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    struct Queued {
        enum class Kind { Text, Key, Composition } kind;
        EditKey key;
        std::string text;
    };

    void Attach(World& world);
    void OnPointerDown(const PointerEvent& event);
    void OnPointerDrag(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    /// The object with the nearest interactive component at or above `hit`.
    static GameObject* PressHandler(GameObject* hit);
    static ScrollColumn* DragHandler(GameObject* hit);
    void SetButtonPressed(GameObject* handler, bool pressed);

    std::weak_ptr<Input> input_;
    std::vector<Handle<Canvas>> canvases_;
    std::map<int, PressState> presses_;
    Handle<InputField> focused_;
    std::shared_ptr<TextInputBackend> textInput_;
    std::shared_ptr<const TextMeasurer> measurer_;
    std::vector<Queued> queue_;
};

}  // namespace Engine
