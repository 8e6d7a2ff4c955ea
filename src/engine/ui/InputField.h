#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TextInputBackend.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Graphic;
class Text;
class UIEventSystem;

/// A single-line text field. A tap gives it the keyboard focus (and starts the platform's
/// text entry); typed text is inserted at the caret. Editing works on whole code points of
/// UTF-8: backspace never leaves half a character, the caret never stands inside one, and the
/// limit counts characters, not bytes. Incoming text is cleaned first: malformed UTF-8 and
/// control characters (line breaks included) are dropped.
///
/// The field writes its text into `textComponent` (with rich text off, so typed "<size=…>" is
/// shown as typed) and shows `placeholder` only while the text is empty.
class InputField : public Component {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// Most characters (code points) the text may hold; 0 for no limit. [>= 0]
    int characterLimit = 0;
    bool interactable = true;
    Color caretColor = Color::Black();
    float caretWidth = 4.0f;  ///< (canvas units) [> 0]

    /// Raised with the new text after every change (typing, deleting, setText).
    UIEvent<const std::string&> onValueChanged;
    /// Raised with the final text when editing ends (submit, cancel, focus taken away).
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (cleaned and cut to the limit); raises onValueChanged if it changed.
    void setText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// Caret position in code points from the start. [0, character count]
    std::size_t caretPosition() const { return caret_; }
    void setCaretPosition(std::size_t position);
    bool isFocused() const { return focused_; }

    /// Takes the keyboard focus (as a tap does); ignored while not interactable or inactive.
    void ActivateInputField();
    /// Gives the focus up, ending the edit.
    void DeactivateInputField();

    /// Inserts typed text at the caret (focused or not), as far as the limit allows.
    void InsertText(std::string_view utf8);
    /// Applies an editing key.
    void ApplyKey(EditKey key);
    /// The input method's text still being composed: shown at the caret but not part of
    /// text() and not announced; typed text that arrives (the finished composition) replaces
    /// it. Empty ends the composition.
    void SetComposition(std::string_view utf8);
    const std::string& composition() const { return composition_; }

    /// Caret byte offset into text(), for drawing.
    std::size_t caretByteOffset() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneContext& context) override;

private:
    friend class UIEventSystem;
    void BeginEdit(UIEventSystem& system);
    void EndEdit();
    /// Shows `text_` in the text component and the placeholder when empty.
    void Refresh();
    void Change(std::string text, std::size_t caret, bool notify);
    std::string Clean(std::string_view text) const;

    std::string text_;
    std::size_t caret_ = 0;
    std::string original_;
    std::string composition_;
    bool focused_ = false;
    /// The system that gave the focus; weak, so that a field disabled while its world is
    /// torn down does not reach (or re-create) a system that is already gone.
    std::weak_ptr<UIEventSystem> system_;
};

}  // namespace Engine
