#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLayout.h"

namespace Engine {

enum class TextOverflow {
    Overflow,  ///< Text larger than the rectangle is drawn beyond it.
    Truncate   ///< Text is clipped to the rectangle.
};

/// A text label. Sizes are in canvas units. With `richText`, `<size=…>` tags (see
/// ParseRichText) change the size of parts of the text. Layout is cached and redone only
/// when the text, a setting, the rectangle's size or the measurer changes.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels must not swallow touches unless asked to

    float fontSize = 36.0f;  ///< (canvas units) [> 0]
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Pick the largest size in [fontSizeMin, fontSizeMax] at which the text fits the rectangle.
    bool autoSize = false;
    float fontSizeMin = 18.0f;  ///< (canvas units) [> 0]
    float fontSizeMax = 72.0f;  ///< (canvas units) [>= fontSizeMin]
    TextOverflow overflow = TextOverflow::Overflow;
    bool wordWrap = false;
    bool richText = true;      ///< Parse size tags; off shows the text exactly as given.
    float lineSpacing = 1.0f;  ///< Multiplier of the line height. [> 0]
    std::string font;          ///< Font name for the renderer; empty for its default.

    const std::string& text() const { return text_; }
    void setText(std::string text);

    /// Runs of the text (one run of the whole text without rich text).
    const std::vector<RichTextRun>& runs() const;
    /// The text without tags.
    std::string plainText() const;
    /// Layout for a rectangle of `rectSize` canvas units (positions from its bottom-left).
    const TextLayoutResult& Layout(const TextMeasurer& measurer, Vector2 rectSize) const;
    /// Layout in the element's current rectangle with the default estimate (headless queries).
    const TextLayoutResult& Layout() const;

    void AppendDrawCommands(UIDrawContext& context) const override;

private:
    struct LayoutKey {
        const TextMeasurer* measurer = nullptr;
        unsigned long long version = 0;
        Vector2 rectSize;
        float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0, lineSpacing = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool autoSize = false, wordWrap = false, richText = true;
        bool operator==(const LayoutKey&) const = default;
    };

    std::string text_;
    unsigned long long version_ = 1;
    mutable unsigned long long runsVersion_ = 0;
    mutable bool runsRich_ = true;
    mutable std::vector<RichTextRun> runs_;
    mutable LayoutKey layoutKey_;
    mutable TextLayoutResult layout_;
};

}  // namespace Engine
