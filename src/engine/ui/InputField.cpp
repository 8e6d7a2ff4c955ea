/*
 * Edits a line of UTF-8 text at a caret counted in code points, and mirrors it into a text
 * component and a placeholder. Setters, typed text and deleting keys each build a complete new
 * string and pass it to Change, which stores it, refreshes the display and then notifies. Focus is
 * requested through UIEventSystem::SetFocus; BeginEdit keeps a copy of the text for Cancel, and
 * EndEdit drops any composition and reports the final text.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/scene/CloneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/Utf8.h"

namespace Engine {

std::string InputField::Clean(std::string_view text) const {
    std::string clean = Utf8::Sanitize(text);
    // Working byte by byte cannot split a character, since all bytes of a multi-byte sequence are
    // 0x80 or above; the unsigned cast keeps those from comparing as negative.
    std::erase_if(clean, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20u || u == 0x7Fu;
    });
    return clean;
}

void InputField::setText(std::string_view text) {
    std::string clean = Clean(text);
    if (characterLimit > 0)
        clean = std::string(Utf8::Prefix(clean, static_cast<std::size_t>(characterLimit)));
    // Counted before the move below empties the string; a caret at 5 lands at 3 when the new text
    // is "abc".
    const std::size_t count = Utf8::CodePointCount(clean);
    Change(std::move(clean), std::min(caret_, count), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    std::string clean = Clean(text);
    if (characterLimit > 0)
        clean = std::string(Utf8::Prefix(clean, static_cast<std::size_t>(characterLimit)));
    const std::size_t count = Utf8::CodePointCount(clean);
    Change(std::move(clean), std::min(caret_, count), false);
}

void InputField::setCaretPosition(std::size_t position) {
    caret_ = std::min(position, Utf8::CodePointCount(text_));
}

std::size_t InputField::caretByteOffset() const {
    return Utf8::ByteOffset(text_, caret_);
}

// The caret must already lie within the new text, as it is stored unclamped. Listeners run last,
// when text, caret and display agree.
void InputField::Change(std::string text, std::size_t caret, bool notify) {
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = caret;
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetComposition(std::string_view utf8) {
    std::string next = Clean(utf8);
    if (next == composition_) return;
    composition_ = std::move(next);
    Refresh();
}

void InputField::InsertText(std::string_view utf8) {
    // The composition goes even if nothing gets inserted, because arriving text replaces it.
    if (!composition_.empty()) {
        composition_.clear();
        Refresh();
    }
    std::string piece = Clean(utf8);
    if (piece.empty()) return;
    if (characterLimit > 0) {
        const std::size_t have = Utf8::CodePointCount(text_);
        const std::size_t limit = static_cast<std::size_t>(characterLimit);
        // Also guards the unsigned subtraction below, as the limit may have been lowered under the
        // current length. With limit 5 and 3 characters present, "wxyz" is cut to "wx".
        if (have >= limit) return;
        piece = std::string(Utf8::Prefix(piece, limit - have));
    }
    const std::size_t at = caretByteOffset();
    std::string next = text_;
    next.insert(at, piece);
    Change(std::move(next), caret_ + Utf8::CodePointCount(piece), true);
}

void InputField::ApplyKey(EditKey key) {
    const std::size_t at = caretByteOffset();
    switch (key) {
        case EditKey::Backspace: {
            if (caret_ == 0) return;
            // The caret counts characters but erasing needs bytes: behind "hé" the caret is 2 and
            // the offset 3, so bytes 1 and 2 go.
            const std::size_t from = Utf8::Previous(text_, at);
            std::string next = text_;
            next.erase(from, at - from);
            Change(std::move(next), caret_ - 1, true);
            return;
        }
        case EditKey::Delete: {
            if (at >= text_.size()) return;
            const std::size_t to = Utf8::Next(text_, at);
            std::string next = text_;
            next.erase(at, to - at);
            Change(std::move(next), caret_, true);
            return;
        }
        case EditKey::Left:
            if (caret_ > 0) --caret_;
            return;
        case EditKey::Right:
            setCaretPosition(caret_ + 1);
            return;
        case EditKey::Home:
            caret_ = 0;
            return;
        case EditKey::End:
            caret_ = Utf8::CodePointCount(text_);
            return;
        case EditKey::Submit:
            DeactivateInputField();
            return;
        case EditKey::Cancel:
            // The saved text belongs to a running edit, so an unfocused field ignores Cancel.
            if (focused_) {
                // Restore first, so that the end-of-edit listeners see the text from before.
                Change(original_, Utf8::CodePointCount(original_), true);
                DeactivateInputField();
            }
            return;
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (World* world = World::CurrentOrNull()) UIEventSystem::For(*world).SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // With the system gone only the flag is cleared, and onEndEdit is not raised.
    if (auto system = system_.lock())
        system->SetFocus(nullptr);
    else
        focused_ = false;
}

void InputField::BeginEdit(UIEventSystem& system) {
    system_ = system.weak_from_this();
    focused_ = true;
    original_ = text_;
    caret_ = Utf8::CodePointCount(text_);
}

void InputField::EndEdit() {
    // Cleared before the listeners run, so a listener calling DeactivateInputField returns at
    // once.
    focused_ = false;
    composition_.clear();
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        std::string shown = text_;
        // Spliced into a copy: "ab" with caret 1 and composition "x" shows "axb" while text_ stays
        // "ab".
        shown.insert(caretByteOffset(), composition_);
        t->setText(shown);
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && composition_.empty());
}

void InputField::OnEnable() {
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnCloned(const CloneContext& context) {
    textComponent = context.Remap(textComponent);
    placeholder = context.Remap(placeholder);
    // An unfocused clone can be disabled without asking the system to drop the current focus.
    focused_ = false;
}

}  // namespace Engine
