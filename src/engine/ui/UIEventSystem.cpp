/*
 * Connects pointer, keyboard and script input to the interface elements and produces the frame's
 * draw list. Hit testing and drawing share one tree walk, so an element is hit where it is drawn,
 * with the same clipping and scrolling. A pointer press is stored by pointer id on the way down,
 * may be taken over by a scroll column during the drag, and ends in a click only if released on
 * the same handler. Typed text and keys wait in a queue until Step gives them to the focused
 * field, and SetFocus decides which field that is.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Pointer id of presses made by scripts; below every real id, which are >= -5.
constexpr int kScriptPointerId = -100;

// What the walk needs to know about one object, with enabled states read now.
struct ElementParts {
    RectTransform* rect = nullptr;
    const Graphic* graphic = nullptr;  // enabled graphic
    bool anyGraphic = false;           // enabled or not: a disabled graphic still means "has a look"
    Button* button = nullptr;          // enabled button
    ScrollColumn* scroll = nullptr;    // enabled column
    bool interactive = false;          // Button, PointerEventTrigger, InputField or ScrollColumn
    bool clipsChildren = false;
};

// A missing component counts as off, so callers need no null check of their own.
bool On(const Component* c) {
    return c && c->enabled();
}

ElementParts PartsOf(const GameObject& go) {
    ElementParts p;
    p.rect = go.GetComponent<RectTransform>();
    if (!p.rect) return p;  // a plain object in the tree only passes its frame on
    // The component pointers come from the rectangle's cache, but enabled is tested on each walk,
    // so switching a component on or off takes effect without renewing the cache.
    const Detail::UIParts& cached = p.rect->parts();
    p.anyGraphic = cached.graphic != nullptr;
    if (On(cached.graphic)) p.graphic = cached.graphic;
    if (On(cached.button)) p.button = cached.button;
    if (On(cached.scroll)) p.scroll = cached.scroll;
    p.interactive = p.button || p.scroll || On(cached.trigger) || On(cached.field);
    // A scroll column clips its children by itself; it needs no mask beside it.
    p.clipsChildren = p.scroll || On(cached.mask);
    return p;
}

struct Clip {
    bool active = false;
    UIRect rect;  // px
};

// Depth-first over an active subtree in drawing order (parent, then children in sibling
// order). `visit(go, parts, frame, screenRect, clip)` sees every active object.
template <class Visit>
void Walk(GameObject& go, const ElementParts& parts, const Detail::UIFrame& frame,
          const CanvasMapping& mapping, Clip clip, Visit& visit) {
    const UIRect screen = mapping.ToScreen(frame.CanvasRect());
    // The visit comes before the clip is narrowed: an element is limited by its ancestors' clips,
    // not by its own rectangle.
    visit(go, parts, frame, screen, clip);
    if (go.children().empty()) return;
    if (parts.clipsChildren) {
        // Nested clips can only shrink. The clip is passed by value, so the narrower one reaches
        // this object's descendants and not its siblings.
        clip.rect = clip.active ? clip.rect.Intersect(screen) : screen;
        clip.active = true;
    }
    // The column places its rows and clamps its content before they are placed.
    if (parts.scroll) parts.scroll->UpdateLayout(frame.size, frame.pivot);
    for (const auto& child : go.children()) {
        // Testing the child's own flag is enough, because the walk does not descend into an
        // inactive parent.
        if (!child->activeSelf()) continue;
        const ElementParts childParts = PartsOf(*child);
        const Vector3 s = child->transform()->localScale();
        const Detail::UIFrame childFrame = Detail::ChildFrame(frame, childParts.rect, {s.x, s.y});
        Walk(*child, childParts, childFrame, mapping, clip, visit);
    }
}

template <class Visit>
void WalkCanvas(Canvas& canvas, const CanvasMapping& mapping, Visit& visit) {
    GameObject& root = *canvas.gameObject();
    Walk(root, PartsOf(root), Detail::RootFrame(canvas), mapping, Clip{}, visit);
}

// An enabled graphic decides through its own flag. An object whose graphic is disabled takes no
// touches, even with a button on it, while an interactive object that has no graphic at all is hit
// by its bare rectangle.
bool IsRaycastTarget(const ElementParts& p) {
    if (p.graphic) return p.graphic->raycastTarget;
    return !p.anyGraphic && p.interactive;
}

ScreenRect ToScreenRect(const UIRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// An object may carry several components of one type; the first enabled one is used, where
// GetComponent could return a disabled one.
template <class T>
T* EnabledComponent(const GameObject& go) {
    for (T* t : go.GetComponents<T>())
        if (t->enabled()) return t;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

UIEventSystem& UIEventSystem::CreateIn(World& world) {
    auto system = std::make_shared<UIEventSystem>();
    // The pointer is taken before ownership moves to the world, because the step callback and the
    // return value need it afterwards.
    UIEventSystem* raw = system.get();
    world.InstallSystem(std::move(system), [raw] { raw->Step(); });
    raw->Attach(world);
    return *raw;
}

UIEventSystem& UIEventSystem::For(World& world) {
    return world.System<UIEventSystem>();
}

UIEventSystem& UIEventSystem::Current() {
    return For(World::Current());
}

void UIEventSystem::Attach(World& world) {
    // Step runs after the frame's pointer events: its slot follows Input's.
    Input& input = Input::For(world);
    // Held weakly, so the destructor can tell whether the input system still exists before it
    // removes its listeners from it.
    input_ = input.weak_from_this();
    input.beforePointerDown.Add<&UIEventSystem::OnPointerDown>(this);
    input.pointerDrag.Add<&UIEventSystem::OnPointerDrag>(this);
    input.pointerUp.Add<&UIEventSystem::OnPointerUp>(this);
}

UIEventSystem::~UIEventSystem() {
    if (auto input = input_.lock()) {
        input->beforePointerDown.RemoveAllOf(this);
        input->pointerDrag.RemoveAllOf(this);
        input->pointerUp.RemoveAllOf(this);
    }
}

// ---------------------------------------------------------------- canvases

void UIEventSystem::Register(Canvas& canvas) {
    // Removing first keeps one entry per canvas, however often it registers.
    Unregister(canvas);
    canvases_.emplace_back(&canvas);
}

void UIEventSystem::Unregister(Canvas& canvas) {
    // Handles whose canvas is gone are dropped in the same pass.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

std::vector<Canvas*> UIEventSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.get();
        // Nested canvases are left out because the walk of their root canvas reaches their
        // objects; listing them too would visit those objects twice.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Lower orders are drawn first. Among equal orders the canvas enabled later lies on top:
        // orders 0, 5, 5 with sequences 9, 2, 7 keep just that sequence.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    return out;
}

// ---------------------------------------------------------------- hit tests

GameObject* UIEventSystem::Raycast(Vector2 screen) const {
    // Canvases are searched from the topmost down, and the first one with a hit ends the search.
    // Inside a canvas the walk runs to its end, since a later element may cover an earlier hit.
    // The walk also updates scroll columns, so rows are tested at their current places.
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const CanvasMapping mapping = canvas.mapping();
        if (!mapping.visible) continue;
        GameObject* top = nullptr;  // the last hit in drawing order is the topmost
        auto visit = [&](GameObject& go, const ElementParts& parts, const Detail::UIFrame&,
                         const UIRect& rect, const Clip& clip) {
            if (!IsRaycastTarget(parts) || !rect.Contains(screen)) return;
            // The part of a row scrolled out of its viewport must not take touches meant for what
            // is visible there.
            if (clip.active && !clip.rect.Contains(screen)) return;
            top = &go;
        };
        WalkCanvas(canvas, mapping, visit);
        if (top) return top;
    }
    return nullptr;
}

// Climbs from the hit object to the nearest ancestor that reacts to presses, so touching an icon
// inside a button presses the button. The root canvas object is itself tested before the climb
// stops; a nested canvas does not stop it.
GameObject* UIEventSystem::PressHandler(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent()) {
        if (EnabledComponent<Button>(*g) || EnabledComponent<PointerEventTrigger>(*g) ||
            EnabledComponent<InputField>(*g))
            return g;
        if (g->GetComponent<Canvas>() && Detail::RootCanvasOf(*g) == g->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

ScrollColumn* UIEventSystem::DragHandler(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent()) {
        // A column that is not draggable is passed over, so an outer column can still scroll.
        if (ScrollColumn* s = EnabledComponent<ScrollColumn>(*g); s && s->draggable) return s;
        if (g->GetComponent<Canvas>() && Detail::RootCanvasOf(*g) == g->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UIEventSystem::SetButtonPressed(GameObject* handler, bool pressed) {
    if (!handler) return;
    // Pressing a button that is not interactable leaves it unpressed, while releasing always
    // clears the flag.
    if (Button* b = EnabledComponent<Button>(*handler)) b->pressed_ = pressed && b->interactable();
}

// ---------------------------------------------------------------- pointer events

void UIEventSystem::OnPointerDown(const PointerEvent& event) {
    GameObject* hit = Raycast(event.position);
    GameObject* handler = hit ? PressHandler(hit) : nullptr;

    // A touch anywhere else (on the game too) ends the edit of the focused field.
    if (InputField* field = focused_.get(); field && (!handler || handler != field->gameObject())) {
        SetFocus(nullptr);
        // End-of-edit listeners may have closed the panel that was hit.
        if (handler && !handler->activeInHierarchy()) handler = nullptr;
    }
    // Tested only after the focus is handled, so that a touch on empty space still ends an edit.
    if (!hit) return;

    // Claimed even if nothing here handles presses: a plain panel stops the touch too.
    if (auto input = input_.lock()) input->Claim(event.pointerId);
    PressState& press = presses_[event.pointerId];
    // Starts from a fresh state, so nothing is left over from an earlier press with the same
    // pointer id.
    press = PressState{};
    press.handler = handler;
    // Looked up from the hit object and not from the handler, so one touch can press a row and
    // still turn into scrolling, or scroll from a spot without a handler.
    press.scroll = DragHandler(hit);
    press.pressPosition = event.position;
    if (!handler) return;

    SetButtonPressed(handler, true);
    if (PointerEventTrigger* trigger = EnabledComponent<PointerEventTrigger>(*handler))
        trigger->onPointerDown.Invoke(event);
    if (InputField* field = EnabledComponent<InputField>(*handler)) field->ActivateInputField();
}

void UIEventSystem::OnPointerDrag(const PointerEvent& event) {
    const auto it = presses_.find(event.pointerId);
    // The touch did not begin on the interface, so its movement is not handled here.
    if (it == presses_.end()) return;
    PressState& press = it->second;
    ScrollColumn* scroll = press.scroll.get();
    if (!scroll) return;
    if (!press.dragging) {
        // This is the straight distance from the press point in any direction: with a threshold of
        // 10, a move of (6, 8) is exactly 10 and starts the scrolling.
        if ((event.position - press.pressPosition).Magnitude() < dragThreshold) return;
        // From here on the touch scrolls: the row it started on is let go and not clicked.
        press.dragging = true;
        press.eligibleForClick = false;
        if (GameObject* handler = press.handler.get()) {
            SetButtonPressed(handler, false);
            if (PointerEventTrigger* trigger = EnabledComponent<PointerEventTrigger>(*handler))
                trigger->onPointerUp.Invoke(event);
        }
        // With the handler forgotten, the later pointer up sends no second release and no click.
        press.handler.reset();
        return;  // scrolling starts from here, so the content does not jump by the threshold
    }
    Detail::UIFrame frame;
    Canvas* canvas = nullptr;
    if (!Detail::FrameOf(*scroll->gameObject(), frame, canvas)) return;
    // Pointer movement is in pixels but ScrollBy takes canvas units: with a frame scale of 1 and a
    // factor of 2, a 30 px drag scrolls 15 units. A scale of zero has no such conversion and is
    // skipped.
    const float pixelsPerUnit = frame.scale.y * canvas->mapping().factor;
    if (pixelsPerUnit != 0.0f) scroll->ScrollBy(event.delta.y / pixelsPerUnit);
}

void UIEventSystem::OnPointerUp(const PointerEvent& event) {
    const auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before listeners run, so the press is already over for them and changes to
    // the map cannot invalidate what is read below.
    const PressState press = it->second;
    presses_.erase(it);
    GameObject* handler = press.handler.get();
    if (!handler) return;
    SetButtonPressed(handler, false);
    PointerEventTrigger* trigger = EnabledComponent<PointerEventTrigger>(*handler);
    if (trigger) trigger->onPointerUp.Invoke(event);
    if (!press.eligibleForClick) return;
    // Hit again at the release point. Sliding off the button cancels the click, while moving to
    // another child of the same button keeps it. This runs after the up listeners, so a handler
    // they have hidden is not clicked.
    GameObject* upHit = Raycast(event.position);
    if (!upHit || PressHandler(upHit) != handler || !handler->activeInHierarchy()) return;
    if (Button* button = EnabledComponent<Button>(*handler)) button->Click();
    // The trigger may have been removed by the button's listeners; look it up again.
    if (PointerEventTrigger* t = EnabledComponent<PointerEventTrigger>(*handler))
        t->onPointerClick.Invoke(event);
}

// ---------------------------------------------------------------- script presses

bool UIEventSystem::Press(const std::string& objectPath) {
    World* world = World::CurrentOrNull();
    // No current world, an unknown path and an inactive object all end in the same warning and
    // false.
    GameObject* go = world ? world->Find(objectPath) : nullptr;
    if (!go || !go->activeInHierarchy()) {
        Log::Warning("UI press: no active object at \"" + objectPath + "\"");
        return false;
    }
    return Press(*go);
}

bool UIEventSystem::Press(GameObject& object) {
    if (!object.activeInHierarchy()) {
        Log::Warning("UI press: \"" + object.name() + "\" is inactive");
        return false;
    }
    // Climbs as a touch does, so a script may name a button's label. There is no hit test, though:
    // an element that is covered or scrolled out of view can still be pressed.
    GameObject* handler = PressHandler(&object);
    if (!handler) {
        Log::Warning("UI press: \"" + object.name() + "\" has nothing to press");
        return false;
    }
    PointerEvent e;
    e.pointerId = kScriptPointerId;
    if (const RectTransform* rt = handler->GetComponent<RectTransform>()) {
        const ScreenRect r = rt->screenRect();
        // The press is reported at the middle of the handler: x 100 with width 200 gives 200.
        // Without a rectangle the position keeps its default.
        e.position = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    e.pressPosition = e.position;
    if (World* world = World::CurrentOrNull()) e.frame = world->frameCount();

    // Ends the edit of another field just as a real touch elsewhere would.
    if (InputField* field = focused_.get(); field && handler != field->gameObject()) SetFocus(nullptr);
    bool handled = false;
    if (PointerEventTrigger* trigger = EnabledComponent<PointerEventTrigger>(*handler)) {
        trigger->onPointerDown.Invoke(e);
        // One event object serves the whole press; only its phase changes, and the click carries
        // the Up phase.
        e.phase = PointerPhase::Up;
        trigger->onPointerUp.Invoke(e);
        trigger->onPointerClick.Invoke(e);
        handled = true;
    }
    if (InputField* field = EnabledComponent<InputField>(*handler)) {
        field->ActivateInputField();
        // A field may refuse the focus, for example when it is not interactable, so the result is
        // read back instead of assumed.
        handled = handled || field->isFocused();
    }
    if (Button* button = EnabledComponent<Button>(*handler)) {
        if (button->Click())
            handled = true;
        else if (!handled)
            Log::Warning("UI press: \"" + handler->name() + "\" is not interactable");
    }
    return handled;
}

// ---------------------------------------------------------------- focus and text

InputField* UIEventSystem::focusedField() const {
    return focused_.get();
}

void UIEventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    // Focusing the same field again must not end its edit or restart the platform's text entry.
    if (old == field) return;
    // Cleared before EndEdit, so that code run by it sees no focused field and cannot end the same
    // edit twice.
    focused_.reset();
    if (old) {
        if (textInput_) textInput_->StopTextInput();
        old->EndEdit();
    }
    // Comes after the old edit has ended: asking for a field that cannot be edited still takes the
    // focus from the previous one.
    if (!field || !field->interactable || !field->isActiveAndEnabled()) return;
    focused_ = field;
    field->BeginEdit(*this);
    if (textInput_) {
        const RectTransform* rt = field->GetComponent<RectTransform>();
        textInput_->StartTextInput(rt ? rt->screenRect() : ScreenRect{});
    }
}

void UIEventSystem::SetTextInputBackend(std::shared_ptr<TextInputBackend> backend) {
    textInput_ = std::move(backend);
}

void UIEventSystem::QueueText(std::string utf8) {
    // The key is only a filler here, since Step reads it for Key entries alone. All three kinds
    // share one queue, which keeps text and keys in the order they arrived.
    queue_.push_back(Queued{Queued::Kind::Text, EditKey::End, std::move(utf8)});
}

void UIEventSystem::QueueComposition(std::string utf8) {
    queue_.push_back(Queued{Queued::Kind::Composition, EditKey::End, std::move(utf8)});
}

void UIEventSystem::QueueKey(EditKey key) {
    queue_.push_back(Queued{Queued::Kind::Key, key, {}});
}

void UIEventSystem::Step() {
    if (queue_.empty()) return;
    std::vector<Queued> batch;
    // Swapping empties the queue before any entry is applied, so whatever is queued meanwhile
    // waits for the next step and does not disturb this loop.
    batch.swap(queue_);
    for (const Queued& q : batch) {
        // Read again for each entry because an entry can end the edit: after "ab", Submit, "c",
        // the "c" is dropped if no field has the focus by then.
        InputField* field = focused_.get();
        if (!field) continue;  // typing without a focused field goes nowhere
        switch (q.kind) {
            case Queued::Kind::Key:
                field->ApplyKey(q.key);
                break;
            case Queued::Kind::Composition:
                field->SetComposition(q.text);
                break;
            case Queued::Kind::Text:
                field->InsertText(q.text);
                break;
        }
    }
}

// ---------------------------------------------------------------- drawing

void UIEventSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    measurer_ = std::move(measurer);
}

const TextMeasurer& UIEventSystem::textMeasurer() const {
    // The estimate stands in until a measurer is set, so callers always get a usable reference.
    return measurer_ ? *measurer_ : MonospaceTextMeasurer::Default();
}

void UIEventSystem::BuildDrawList(UIDrawList& list) const {
    list.Clear();
    const TextMeasurer& measurer = textMeasurer();
    const InputField* field = focused_.get();
    const Text* caretText = field ? field->textComponent.get() : nullptr;

    for (Canvas* canvas : CanvasesInDrawOrder()) {
        const CanvasMapping mapping = canvas->mapping();
        if (!mapping.visible) continue;
        auto visit = [&](GameObject& go, const ElementParts& parts, const Detail::UIFrame& frame,
                         const UIRect& rect, const Clip& clip) {
            // Runs before the object's graphic is appended, so a tint on that graphic shows in
            // this frame, and it runs for culled buttons too.
            if (parts.button) parts.button->ApplyTint();
            // Only this object's commands are skipped. The walk goes on to its children, which may
            // reach into the clip even when the parent does not.
            const bool culled = clip.active && !clip.rect.Overlaps(rect);
            if (parts.graphic && !culled) {
                UIDrawContext context{
                    list, measurer, frame, mapping, clip.active, ToScreenRect(clip.rect), go.GetInstanceID()};
                parts.graphic->AppendDrawCommands(context);
            }
            // The caret is added right after its text, and therefore on top of it, when the walk
            // reaches the focused field's text object; an inactive or culled text shows no caret.
            if (caretText && caretText->gameObject() == &go && !culled) {
                // The caret stands after the code point before it, on the first line's box.
                const TextLayoutResult& layout = caretText->Layout(measurer, frame.size);
                const std::size_t at = field->caretByteOffset();
                float x = 0, baseline = 0, size = caretText->fontSize;
                TextLayoutParams params;
                params.fontSize = caretText->fontSize;
                params.alignment = caretText->alignment;
                params.rectSize = frame.size;
                if (layout.segments.empty()) {
                    // Empty text has no segment to stand at, so a single space is laid out with
                    // the same size and alignment to find where typing would begin.
                    const TextLayoutResult probe = LayoutRichText({RichTextRun{" ", {}}}, params, measurer);
                    x = probe.segments.front().x;
                    baseline = probe.segments.front().baseline;
                } else {
                    const TextLayoutSegment* seg = &layout.segments.front();
                    for (const TextLayoutSegment& s : layout.segments)
                        if (s.sourceOffset <= at) seg = &s;
                    // The inner minimum keeps the unsigned subtraction from wrapping when the
                    // first segment starts after the caret; the outer one holds a caret past the
                    // segment's text at its end.
                    const std::size_t within =
                        std::min(at - std::min(at, seg->sourceOffset), seg->text.size());
                    x = seg->x +
                        measurer.Advance(std::string_view(seg->text).substr(0, within), seg->fontSize);
                    baseline = seg->baseline;
                    size = seg->fontSize;
                }
                // Heights grow upwards, so the ascent is added to the baseline and the box hangs
                // down from there. With the default estimate at size 40 it reaches 38 above the
                // baseline and 10 below.
                const float top = baseline + measurer.Ascent(size);
                const float height = measurer.LineHeight(size);
                // Layout measures from the rectangle's bottom-left corner but the frame from its
                // pivot: a width of 200 with a pivot of 0.5 puts the left edge at -100.
                const Vector2 localMin{-frame.pivot.x * frame.size.x, -frame.pivot.y * frame.size.y};
                const Vector2 a =
                    frame.ToCanvas({localMin.x + x - field->caretWidth * 0.5f, localMin.y + top - height});
                const Vector2 b =
                    frame.ToCanvas({localMin.x + x + field->caretWidth * 0.5f, localMin.y + top});
                UIDrawCommand caret;
                caret.rect = ToScreenRect(mapping.ToScreen(UIRect::FromCorners(a, b)));
                caret.colors = UICornerColors::Uniform(field->caretColor);
                caret.clipped = clip.active;
                caret.clip = ToScreenRect(clip.rect);
                caret.sourceId = field->gameObject()->GetInstanceID();
                list.commands.push_back(std::move(caret));
            }
        };
        // Remembering where this canvas's output begins lets the fade below reach its own
        // commands, the caret included, and not those of canvases drawn earlier.
        const std::size_t firstCommand = list.commands.size(), firstRun = list.runs.size();
        WalkCanvas(*canvas, mapping, visit);
        if (canvas->alpha < 1.0f) {
            // Negative values count as fully transparent. An alpha of 0.5 turns a colour alpha of
            // 0.8 into 0.4.
            const float a = std::max(canvas->alpha, 0.0f);
            for (std::size_t i = firstCommand; i < list.commands.size(); ++i)
                for (Color* c : {&list.commands[i].colors.bottomLeft, &list.commands[i].colors.bottomRight,
                                 &list.commands[i].colors.topRight, &list.commands[i].colors.topLeft})
                    c->a *= a;
            // Text is drawn with its runs' colours, so fading the commands' corner colours alone
            // would leave it opaque.
            for (std::size_t i = firstRun; i < list.runs.size(); ++i) list.runs[i].color.a *= a;
        }
    }
}

}  // namespace Engine
