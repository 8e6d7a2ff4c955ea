#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// How a block of text is laid out.
struct TextLayoutSettings {
    float size = 32.0f;  ///< Em size (pixels on a canvas, units in the world). [> 0]
    HorizontalAlignment alignment = HorizontalAlignment::Left;  ///< Of each line within the block.
    float maxWidth = 0.0f;     ///< Wrap at spaces beyond this width (same unit as size); 0 = no wrap. [>= 0]
    float lineSpacing = 1.0f;  ///< Multiplier of the font's line height. [> 0]
    float letterSpacing = 0.0f;  ///< Extra advance after every glyph (same unit as size).
};

/// One glyph quad of a laid-out block, relative to the block's top left (y down).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A laid-out block: quads for visible glyphs, the block size and each line's width.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;
    float width = 0.0f;          ///< Widest line (advance-based, with kerning).
    float height = 0.0f;         ///< Lines × line height.
    float firstBaseline = 0.0f;  ///< Baseline of the first line below the block top.

    void Clear() {
        quads.clear();
        lineWidths.clear();
        width = height = firstBaseline = 0.0f;
    }
};

/// Decodes the next code point of UTF-8 text at `pos`, advancing it. Malformed,
/// overlong or surrogate sequences yield U+FFFD and skip one byte, so that any input
/// lays out without reading past its end.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos);

/// Lays out `text` ('\n' breaks lines; tabs count as four spaces). Reuses `out`'s storage.
void LayoutText(const Font& font, std::string_view text, const TextLayoutSettings& settings, TextLayout& out);
/// Width and height the text would take (no quads are kept).
Vector2 MeasureText(const Font& font, std::string_view text, const TextLayoutSettings& settings);

}  // namespace Engine
