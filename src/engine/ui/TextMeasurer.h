#pragma once

#include <string_view>

namespace Engine {

/// Font metrics for laying out text. Sizes and results are in the same unit (canvas units
/// during layout). The renderer's font implements it for exact layout; without one the
/// monospace estimate below keeps layout, auto-size and hit areas working headless.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Horizontal advance of UTF-8 `text` set at `fontSize`. [>= 0]
    virtual float Advance(std::string_view text, float fontSize) const = 0;
    /// Distance between the baselines of two lines at `fontSize`. [>= 0]
    virtual float LineHeight(float fontSize) const = 0;
    /// Distance from the top of a line box down to its baseline at `fontSize`. [>= 0]
    virtual float Ascent(float fontSize) const = 0;
};

/// A font-free estimate: every code point has the same advance, wide ones (East Asian
/// ideographs, emoji) twice that, and zero-width ones (combining marks, joiners, variation
/// selectors) none.
class MonospaceTextMeasurer final : public TextMeasurer {
public:
    float advance = 0.55f;    ///< Advance of one narrow code point, in font sizes. [> 0]
    float lineHeight = 1.2f;  ///< Baseline distance, in font sizes. [> 0]
    float ascent = 0.95f;     ///< Top of the line box to the baseline, in font sizes. [> 0]

    float Advance(std::string_view text, float fontSize) const override;
    float LineHeight(float fontSize) const override { return lineHeight * fontSize; }
    float Ascent(float fontSize) const override { return ascent * fontSize; }

    /// A shared default instance.
    static const MonospaceTextMeasurer& Default();
};

}  // namespace Engine
