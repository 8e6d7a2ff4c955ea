/*
 * Keeps a process-wide list of the enabled world texts and caches each text's layout. Enabling
 * adds an object and records the current world; disabling or destroying removes it. The layout is
 * redone on request, when an input differs from the cached key.
 */
#include "engine/render/WorldText.h"

#include "engine/render/Font.h"
#include "engine/scene/World.h"
#include "engine/ui/RichText.h"

namespace Engine {
namespace {
std::vector<WorldText*>& List() {
    static std::vector<WorldText*> list;
    return list;
}
}  // namespace

// The list index, world and cache keep their defaults, so a copy is unlisted until its own
// OnEnable.
WorldText::WorldText(const WorldText& other)
    : Component(other),
      text(other.text),
      size(other.size),
      color(other.color),
      alignment(other.alignment),
      verticalAlignment(other.verticalAlignment),
      maxWidth(other.maxWidth),
      bold(other.bold),
      faceCamera(other.faceCamera),
      font(other.font) {}

WorldText::~WorldText() {
    Unlist();
}

std::shared_ptr<Font> WorldText::EffectiveFont() const {
    if (font) return font;
    return bold ? Font::DefaultBold() : Font::Default();
}

const TextLayout& WorldText::Layout() const {
    const std::shared_ptr<Font> f = EffectiveFont();
    if (!f) {
        cache_.Clear();
        // The reset key holds a null font, which matches no real one, so the next call with a font
        // lays out afresh.
        cacheKey_ = {};
        return cache_;
    }
    // Compared field by field so that an unchanged text costs no string copy per frame.
    const bool same = cacheKey_.font == f.get() && cacheKey_.size == size &&
                      cacheKey_.alignment == alignment && cacheKey_.maxWidth == maxWidth &&
                      cacheKey_.text == text;
    if (!same) {
        TextLayoutSettings s;
        s.size = size;
        s.alignment = alignment;
        s.maxWidth = maxWidth;
        // Size tags belong to the flat interface; a world text keeps its own size.
        LayoutText(*f, StripRichText(text), s, cache_);
        cacheKey_ = CacheKey{text, size, alignment, maxWidth, f.get()};
    }
    return cache_;
}

const std::vector<WorldText*>& WorldText::Enabled() {
    return List();
}

void WorldText::OnEnable() {
    if (listIndex_ >= 0) return;
    auto& list = List();
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
    world_ = World::CurrentOrNull();
}

void WorldText::OnDisable() {
    Unlist();
}

void WorldText::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    WorldText* last = list.back();
    // Constant-time removal that does not keep order: taking A from [A, B, C] leaves [C, B], with
    // C's index now 0. If this object is itself last, it is written onto itself, so its index must
    // be set to -1 afterwards.
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
    world_ = nullptr;
}

}  // namespace Engine
