/*
 * Turns a label's string into positioned text runs in the draw list, through two lazy caches.
 * setText bumps a version number; runs() parses again when that version or the rich text flag
 * differs from what it last parsed, and Layout recomputes when its key differs. AppendDrawCommands
 * takes the layout for the unscaled rectangle and applies scale only when emitting runs, so a pure
 * scale change reuses the cached layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayout.h"

namespace Engine {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

const std::vector<RichTextRun>& Text::runs() const {
    // The version starts at 1 and the parsed one at 0, so the first call always fills the cache.
    if (runsVersion_ != version_ || runsRich_ != richText) {
        if (richText)
            runs_ = ParseRichText(text_);
        else
            runs_ =
                text_.empty() ? std::vector<RichTextRun>{} : std::vector<RichTextRun>{RichTextRun{text_, {}}};
        runsVersion_ = version_;
        runsRich_ = richText;
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (const RichTextRun& r : runs()) out += r.text;
    return out;
}

const TextLayoutResult& Text::Layout(const TextMeasurer& measurer, Vector2 rectSize) const {
    // Every setting that affects the layout must be part of this key, or changing it would keep
    // the stale result. The measurer counts by address, and the initial null address makes the
    // first call miss.
    const LayoutKey key{&measurer,   version_,  rectSize, fontSize, fontSizeMin, fontSizeMax,
                        lineSpacing, alignment, autoSize, wordWrap, richText};
    if (key == layoutKey_) return layout_;
    TextLayoutParams params;
    params.fontSize = fontSize;
    params.alignment = alignment;
    params.wordWrap = wordWrap;
    params.lineSpacing = lineSpacing;
    params.rectSize = rectSize;
    layout_ = autoSize ? LayoutRichTextAutoSized(runs(), params, fontSizeMin, fontSizeMax, measurer)
                       : LayoutRichText(runs(), params, measurer);
    layoutKey_ = key;
    return layout_;
}

// Shares the one cached layout with the other overload, so a call with a different measurer or
// size overwrites what an earlier returned reference shows.
const TextLayoutResult& Text::Layout() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return Layout(MonospaceTextMeasurer::Default(), rt ? rt->size() : Vector2{});
}

void Text::AppendDrawCommands(UIDrawContext& context) const {
    const Color c = TakeDrawColor();
    if (c.a <= 0 || text_.empty()) return;
    const Detail::UIFrame& f = context.frame;
    const TextLayoutResult& layout = Layout(context.measurer, f.size);
    if (layout.segments.empty()) return;

    UIDrawCommand cmd;
    cmd.type = UIDrawCommandType::Text;
    const UIRect canvasRect = f.CanvasRect();
    const UIRect r = context.mapping.ToScreen(canvasRect);
    cmd.rect = {r.x, r.y, r.width, r.height};
    cmd.colors = UICornerColors::Uniform(c);
    cmd.font = font;
    cmd.clipped = context.clipped;
    cmd.clip = context.clip;
    if (overflow == TextOverflow::Truncate) {
        const UIRect own{cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height};
        // Truncation may only narrow an inherited clip, hence the intersection instead of a
        // replacement.
        const UIRect clip =
            context.clipped ? own.Intersect({cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height}) : own;
        cmd.clipped = true;
        cmd.clip = {clip.x, clip.y, clip.width, clip.height};
    }
    cmd.sourceId = context.sourceId;
    // The command refers to its runs by index range, so the start is noted before the loop appends
    // and the count taken after it.
    cmd.firstRun = context.list.runs.size();
    // Layout positions are from the unscaled rectangle's bottom-left; scale maps them in.
    const Vector2 localMin{-f.pivot.x * f.size.x, -f.pivot.y * f.size.y};
    // The absolute value keeps the font size positive when the element is mirrored: size 20 at
    // scale -1.5 and factor 2 gives 60 pixels.
    const float sizeScale = std::fabs(f.scale.y) * context.mapping.factor;
    for (const TextLayoutSegment& s : layout.segments) {
        const Vector2 canvasPoint = f.ToCanvas({localMin.x + s.x, localMin.y + s.baseline});
        context.list.runs.push_back(
            UIDrawTextRun{s.text, context.mapping.ToScreen(canvasPoint), s.fontSize * sizeScale, c});
    }
    cmd.runCount = context.list.runs.size() - cmd.firstRun;
    context.list.commands.push_back(std::move(cmd));
}

}  // namespace Engine
