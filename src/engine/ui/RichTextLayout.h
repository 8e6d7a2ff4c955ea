#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"

namespace Engine {

class TextMeasurer;

/// Nine-way placement of text inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutParams {
    float fontSize = 36.0f;  ///< Base size (canvas units). [>= 0]
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;     ///< Break lines at spaces to stay within the width.
    float lineSpacing = 1.0f;  ///< Multiplier of the font's line height. [> 0]
    Vector2 rectSize;          ///< The rectangle laid out in (canvas units).
};

/// A piece of one line in one size, ready to draw.
struct TextLayoutSegment {
    std::string text;       ///< UTF-8.
    float x = 0.0f;         ///< Left end of the baseline, from the rectangle's left edge (canvas units).
    float baseline = 0.0f;  ///< Baseline height above the rectangle's bottom edge (canvas units).
    float fontSize = 0.0f;  ///< (canvas units)
    float width = 0.0f;     ///< Advance of `text` (canvas units).
    std::size_t sourceOffset = 0;  ///< Byte offset of `text` in the tag-free text.
};

struct TextLayoutResult {
    float fontSize = 0.0f;  ///< The base size used (after auto-size).
    std::vector<TextLayoutSegment> segments;
    Vector2 extent;  ///< Width of the widest line and height of all lines (canvas units).
    int lineCount = 0;

    /// Whether the text stays inside a rectangle of `size` (a small tolerance for rounding).
    bool FitsIn(Vector2 size) const;
};

/// Lays out parsed runs: hard breaks at '\n', soft breaks at spaces when wrapping (a word
/// longer than the width gets a line of its own), lines aligned in the rectangle.
TextLayoutResult LayoutRichText(const std::vector<RichTextRun>& runs, const TextLayoutParams& params,
                                const TextMeasurer& measurer);

/// The largest base size in [minSize, maxSize] whose layout fits the rectangle, found by
/// bisection to 0.05 canvas units; minSize when even that does not fit.
TextLayoutResult LayoutRichTextAutoSized(const std::vector<RichTextRun>& runs, TextLayoutParams params,
                                         float minSize, float maxSize, const TextMeasurer& measurer);

}  // namespace Engine
