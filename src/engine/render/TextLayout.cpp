/*
 * Turns UTF-8 text into line widths, a block size and, when wanted, placed glyph quads. Laying out
 * and measuring run the same pass, so their sizes agree; measuring merely keeps no quads. Text is
 * decoded one code point at a time and fed to a builder that gathers the current line in bake
 * pixels, then scales it when a newline, a wrap or the end of the text closes it. Alignment comes
 * last, because it needs the widest line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace Engine {

// Needs pos < text.size(), as the lead byte is read unchecked. E2 82 AC, for example, builds 0x2,
// 0x82, then 0x20AC, and moves pos by 3.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed sits at pos + extra: a two-byte lead at index 4 of a 5-byte text gives
    // 5 >= 5 and is refused.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {  // truncated sequence
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80. Since only one byte is
    // skipped, the 80 is then read as a bad lead and gives a second replacement.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

namespace {

struct PendingGlyph {
    const FontGlyph* glyph;
    float penX;  // bake pixels from the line start
};

// Builds lines in bake pixels; scaling to the requested size happens once at the end so
// that widths scale exactly linearly with size.
class LineBuilder {
public:
    LineBuilder(const Font& font, const TextLayoutSettings& s, TextLayout& out, bool keepQuads)
        : font_(font), s_(s), out_(out), keep_(keepQuads), scale_(s.size / font.bakeSize()) {
        // Limits are converted to bake pixels to match the pen: size 16 on a font baked at 32
        // gives scale 0.5, so a maxWidth of 100 wraps at 200.
        wrapAt_ = s.maxWidth > 0 ? s.maxWidth / scale_ : 0;
        letter_ = s.letterSpacing / scale_;
    }

    void Add(std::uint32_t cp) {
        if (cp == '\n') {
            EndLine();
            return;
        }
        if (cp == '\t') {
            for (int i = 0; i < 4; ++i) Add(' ');
            return;
        }
        if (cp == '\r') return;
        const FontGlyph& g = font_.Glyph(cp);
        if (!line_.empty() && prev_) pen_ += font_.Kerning(*prev_, g);
        // Remembers only the latest space: its index in the line and the pen in front of it, which
        // becomes the line's width if Wrap breaks here.
        if (cp == ' ') {
            lastSpace_ = line_.size();
            widthBeforeSpace_ = pen_;
        }
        // The line keeps the glyph's address, so what the font returns must stay valid until the
        // line is closed.
        line_.push_back({&g, pen_});
        pen_ += g.advance + letter_;
        prev_ = &g;
        // A space never triggers the break, so spaces may run past the limit; the next visible
        // glyph then wraps.
        if (wrapAt_ > 0 && pen_ > wrapAt_ && cp != ' ') Wrap();
    }

    void Finish() {
        // Closes the last line even when it has no glyphs, so empty text is one line high with
        // width 0, and a final '\n' adds a line.
        EndLine();
        float widest = 0;
        for (float w : out_.lineWidths) widest = std::max(widest, w);
        out_.width = widest;
        const float lineHeight = font_.LineHeight(s_.size) * s_.lineSpacing;
        out_.height = lineHeight * static_cast<float>(out_.lineWidths.size());
        out_.firstBaseline = font_.Ascent(s_.size);
        if (!keep_) return;
        // Alignment needs the block width, so quads were placed left-aligned; shift now.
        std::size_t q = 0;
        for (std::size_t line = 0; line < out_.lineWidths.size(); ++line) {
            // With a widest line of 100 and this one 60, slack is 40: centred lines move by 20,
            // right-aligned ones by 40.
            const float slack = widest - out_.lineWidths[line];
            const float shift = s_.alignment == HorizontalAlignment::Center  ? slack * 0.5f
                                : s_.alignment == HorizontalAlignment::Right ? slack
                                                                             : 0.0f;
            for (; q < lineQuadEnd_[line]; ++q) {
                out_.quads[q].x0 += shift;
                out_.quads[q].x1 += shift;
            }
        }
    }

private:
    // Breaks before the word that overflowed, at its last space; a single word wider
    // than the limit stays whole on its own line rather than being cut mid-word.
    void Wrap() {
        // Breaking at a space in index 0 would only produce an empty line.
        if (lastSpace_ == kNone || lastSpace_ == 0) return;
        // Copied out first because EndLine clears the line and the pen. For "ab cd" with advances
        // of 10 and a limit of 45, d brings the pen to 50: "ab" closes at width 20, c and d move
        // from 30 and 40 to 0 and 10, and the pen resumes at 20.
        std::vector<PendingGlyph> rest(line_.begin() + static_cast<std::ptrdiff_t>(lastSpace_) + 1,
                                       line_.end());
        const float restStart = rest.empty() ? pen_ : rest.front().penX;
        line_.resize(lastSpace_);
        const float endPen = pen_;
        pen_ = widthBeforeSpace_;
        EndLine();
        for (PendingGlyph& g : rest) {
            g.penX -= restStart;
            line_.push_back(g);
        }
        // EndLine has reset lastSpace_, which stays right: the moved word follows the last space,
        // so it holds none.
        pen_ = endPen - restStart;
        prev_ = rest.empty() ? nullptr : rest.back().glyph;
    }

    void EndLine() {
        const float scale = scale_;
        // Trailing spaces do not count towards the width (alignment would look off).
        float width = pen_;
        std::size_t visible = line_.size();
        while (visible > 0 && line_[visible - 1].glyph->codepoint == ' ') {
            --visible;
            width = line_[visible].penX;
        }
        // Add puts letter spacing after the last glyph too; it is taken off so the width ends at
        // that glyph's own advance.
        if (visible == line_.size() && !line_.empty()) width = pen_ - letter_;
        if (line_.empty()) width = 0;
        out_.lineWidths.push_back(std::max(0.0f, width) * scale);
        if (keep_) {
            const float lineHeight = font_.LineHeight(s_.size) * s_.lineSpacing;
            // This line's width is already pushed, so size() - 1 is its index, 0 for the first
            // line.
            const float baseline =
                font_.Ascent(s_.size) + lineHeight * static_cast<float>(out_.lineWidths.size() - 1);
            for (std::size_t i = 0; i < visible; ++i) {
                const FontGlyph& g = *line_[i].glyph;
                if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;  // blank glyph
                const float x = line_[i].penX;
                out_.quads.push_back({(x + g.x0) * scale, baseline + g.y0 * scale, (x + g.x1) * scale,
                                      baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
            }
            // Pushed for empty lines as well, since Finish indexes this list and lineWidths
            // together.
            lineQuadEnd_.push_back(out_.quads.size());
        }
        line_.clear();
        pen_ = 0;
        prev_ = nullptr;
        lastSpace_ = kNone;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const Font& font_;
    const TextLayoutSettings& s_;
    TextLayout& out_;
    bool keep_;
    float scale_;
    float wrapAt_ = 0;
    float letter_ = 0;
    std::vector<PendingGlyph> line_;
    std::vector<std::size_t> lineQuadEnd_;
    float pen_ = 0;
    const FontGlyph* prev_ = nullptr;
    std::size_t lastSpace_ = kNone;
    // Meaningful only while lastSpace_ is not kNone; EndLine does not reset it.
    float widthBeforeSpace_ = 0;
};

void Layout(const Font& font, std::string_view text, const TextLayoutSettings& settings, TextLayout& out,
            bool keepQuads) {
    out.Clear();
    TextLayoutSettings s = settings;
    // Written as !(x > 0) so that NaN is replaced too; a zero size would make the scale 0, which
    // the builder divides by.
    if (!(s.size > 0)) s.size = 1e-3f;
    if (!(s.lineSpacing > 0)) s.lineSpacing = 1.0f;
    LineBuilder builder(font, s, out, keepQuads);
    std::size_t pos = 0;
    while (pos < text.size()) builder.Add(DecodeUtf8(text, pos));
    builder.Finish();
}

}  // namespace

void LayoutText(const Font& font, std::string_view text, const TextLayoutSettings& settings,
                TextLayout& out) {
    Layout(font, text, settings, out, true);
}

Vector2 MeasureText(const Font& font, std::string_view text, const TextLayoutSettings& settings) {
    TextLayout layout;
    Layout(font, text, settings, layout, false);
    return {layout.width, layout.height};
}

}  // namespace Engine
