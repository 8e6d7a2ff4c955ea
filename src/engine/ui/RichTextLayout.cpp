/*
 * Places sized runs in a rectangle and finds the largest font size that fits. LayoutRichText cuts
 * the runs into pieces at line breaks, wraps them word by word if asked, measures each line, and
 * then positions segments by alignment, with y growing upwards from the rectangle's bottom. Pieces
 * carry their run's index, which selects the resolved size, and their source offset, which lets
 * split text be joined again. The auto-sized variant repeats the whole layout at different font
 * sizes, since wrapping changes with size.
 */
#include "engine/ui/RichTextLayout.h"

#include <algorithm>

#include "engine/ui/TextMeasurer.h"

namespace Engine {
namespace {

// `sourceOffset` counts bytes in the joined text of all runs, line breaks included. Runs "ab\ncd"
// and "ef" give pieces at 0, 3 and 5, the last two on the same line.
struct Piece {
    std::size_t run;
    std::string text;
    std::size_t sourceOffset;
};
using Line = std::vector<Piece>;

// Splits the runs into hard lines; pieces keep their run and source position.
std::vector<Line> HardLines(const std::vector<RichTextRun>& runs) {
    // Starting with one line means that empty input still yields one empty line, and "a\n" yields
    // two.
    std::vector<Line> lines(1);
    std::size_t source = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        std::size_t start = 0;
        while (start <= t.size()) {
            const std::size_t nl = t.find('\n', start);
            const std::size_t end = nl == std::string::npos ? t.size() : nl;
            if (end > start) lines.back().push_back(Piece{r, t.substr(start, end - start), source + start});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
        source += t.size();
    }
    return lines;
}

// Words of a line: each ends after its trailing spaces, and may span several runs.
std::vector<Line> Words(const Line& line) {
    // "ab  cd" splits into "ab  " and "cd". Runs "foo" and "bar" without a space between them stay
    // one word, so a size change inside a word never allows a wrap there.
    std::vector<Line> words(1);
    for (const Piece& p : line) {
        std::size_t start = 0;
        bool inSpaces = false;
        for (std::size_t i = 0; i < p.text.size(); ++i) {
            const bool space = p.text[i] == ' ';
            if (!space && inSpaces) {  // a word ends where the spaces after it end
                words.back().push_back(Piece{p.run, p.text.substr(start, i - start), p.sourceOffset + start});
                words.emplace_back();
                start = i;
            }
            inSpaces = space;
        }
        if (start < p.text.size())
            words.back().push_back(Piece{p.run, p.text.substr(start), p.sourceOffset + start});
        // `inSpaces` restarts with each piece, so a piece ending in a space must open the next
        // word here. If nothing follows, the empty word is dropped below.
        if (inSpaces) words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// `sizes` is indexed by run, so it must come from the same runs as the pieces.
float PiecesWidth(const Line& pieces, const std::vector<float>& sizes, const TextMeasurer& m,
                  bool trimTrailing) {
    float w = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view t = pieces[i].text;
        if (trimTrailing && i + 1 == pieces.size())
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        w += m.Advance(t, sizes[pieces[i].run]);
    }
    return w;
}

}  // namespace

bool TextLayoutResult::FitsIn(Vector2 size) const {
    // Widths and heights are sums of floats, so an exact fit may come out slightly over; the
    // tolerance absorbs that rounding.
    constexpr float kTolerance = 1e-3f;
    return extent.x <= size.x + kTolerance && extent.y <= size.y + kTolerance;
}

TextLayoutResult LayoutRichText(const std::vector<RichTextRun>& runs, const TextLayoutParams& params,
                                const TextMeasurer& measurer) {
    TextLayoutResult result;
    result.fontSize = params.fontSize;
    std::vector<float> sizes(runs.size());
    // Relative sizes follow params.fontSize, while absolute ones stay the same whatever the
    // auto-size tries.
    for (std::size_t r = 0; r < runs.size(); ++r) sizes[r] = runs[r].size.Resolve(params.fontSize);

    std::vector<Line> lines;
    for (Line& hard : HardLines(runs)) {
        if (!params.wordWrap || hard.empty()) {
            lines.push_back(std::move(hard));
            continue;
        }
        Line current;
        float width = 0;
        for (Line& word : Words(hard)) {
            const float full = PiecesWidth(word, sizes, measurer, false);
            const float trimmed = PiecesWidth(word, sizes, measurer, true);
            // Trailing spaces do not force a wrap: with 60 used, a word 45 wide of which 5 is its
            // space fits a width of 100, since 60 + 40 is not over. A word wider than the
            // rectangle gets its own line and is not broken; without the empty test it would leave
            // a blank line before it.
            if (!current.empty() && width + trimmed > params.rectSize.x) {
                lines.push_back(std::move(current));
                current.clear();
                width = 0;
            }
            width += full;
            for (Piece& p : word) current.push_back(std::move(p));
        }
        lines.push_back(std::move(current));
    }

    struct Metrics {
        float width, height, ascent;
    };
    std::vector<Metrics> metrics;
    metrics.reserve(lines.size());
    float totalHeight = 0, maxWidth = 0;
    const float spacing = params.lineSpacing > 0 ? params.lineSpacing : 1.0f;
    for (const Line& line : lines) {
        float tallest = 0, ascent = 0;
        for (const Piece& p : line) tallest = std::max(tallest, sizes[p.run]);
        // A blank line has no piece to measure, so it takes the element's font size and keeps its
        // height.
        if (line.empty()) tallest = params.fontSize;
        // The tallest size sets the ascent for the whole line, so pieces of different sizes share
        // one baseline.
        ascent = measurer.Ascent(tallest);
        const Metrics mt{PiecesWidth(line, sizes, measurer, true), measurer.LineHeight(tallest) * spacing,
                         ascent};
        totalHeight += mt.height;
        maxWidth = std::max(maxWidth, mt.width);
        metrics.push_back(mt);
    }
    result.extent = {maxWidth, totalHeight};
    result.lineCount = static_cast<int>(lines.size());

    const int column = static_cast<int>(params.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(params.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float w = params.rectSize.x, h = params.rectSize.y;
    // `top` is the upper edge of the first line. With h = 100 and a total height of 60, middle
    // alignment starts at 80, leaving 20 above and 20 below.
    float top = row == 0 ? h : row == 1 ? (h + totalHeight) * 0.5f : totalHeight;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Metrics& mt = metrics[l];
        // Uses the trimmed width, so trailing spaces do not shift centred or right-aligned text;
        // on a right-aligned line they extend past the edge.
        float x = column == 0 ? 0.0f : column == 1 ? (w - mt.width) * 0.5f : w - mt.width;
        const float baseline = top - mt.ascent;
        // Limits joining to the current line. Offsets run on across a soft wrap, so without this
        // bound the first piece of a wrapped line could be added to the segment above.
        const std::size_t lineStart = result.segments.size();
        for (Piece& p : lines[l]) {
            const float size = sizes[p.run];
            // Must be measured before the text is moved into a new segment below.
            const float advance = measurer.Advance(p.text, size);
            // Neighbouring pieces of one run (split only by wrapping) are drawn as one.
            if (result.segments.size() > lineStart && result.segments.back().fontSize == size &&
                result.segments.back().sourceOffset + result.segments.back().text.size() == p.sourceOffset) {
                result.segments.back().text += p.text;
                result.segments.back().width += advance;
            } else {
                result.segments.push_back(
                    TextLayoutSegment{std::move(p.text), x, baseline, size, advance, p.sourceOffset});
            }
            x += advance;
        }
        top -= mt.height;
    }
    return result;
}

TextLayoutResult LayoutRichTextAutoSized(const std::vector<RichTextRun>& runs, TextLayoutParams params,
                                         float minSize, float maxSize, const TextMeasurer& measurer) {
    minSize = std::max(minSize, 0.0f);
    // A maximum below the minimum is raised to it, so the minimum wins.
    maxSize = std::max(maxSize, minSize);
    params.fontSize = maxSize;
    TextLayoutResult best = LayoutRichText(runs, params, measurer);
    if (best.FitsIn(params.rectSize)) return best;
    params.fontSize = minSize;
    TextLayoutResult low = LayoutRichText(runs, params, measurer);
    // Even the smallest size overflows, so its layout is returned as it is; callers can check
    // FitsIn.
    if (!low.FitsIn(params.rectSize)) return low;
    // From here `lo` is a size that fits, `hi` one that does not, and `best` is the layout at
    // `lo`.
    float lo = minSize, hi = maxSize;
    best = std::move(low);
    // Each pass halves the interval: from 10 to 50 it takes ten layouts to get from 40 down to
    // about 0.04. The result always fits, as `best` is replaced only by a trial that does.
    while (hi - lo > 0.05f) {
        params.fontSize = (lo + hi) * 0.5f;
        TextLayoutResult trial = LayoutRichText(runs, params, measurer);
        if (trial.FitsIn(params.rectSize)) {
            lo = params.fontSize;
            best = std::move(trial);
        } else {
            hi = params.fontSize;
        }
    }
    return best;
}

}  // namespace Engine
