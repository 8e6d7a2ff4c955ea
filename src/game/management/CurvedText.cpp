/*
 * Turns one line of text into separate glyph objects set along an arch. Refresh hides the source
 * text, splits it into UTF-8 characters, measures each glyph and then places them all, centred on
 * the top of the arch. It must be called again after the source text, its style or the arch
 * settings change. Glyphs and ShownText read the result of the last call.
 */
#include "game/management/CurvedText.h"

#include <cmath>

#include "engine/math/Angles.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Utf8.h"

namespace Halcyra::GamePlay::HotelManagement {

void CurvedText::Refresh() {
    Engine::WorldText* source = GetComponent<Engine::WorldText>();
    if (!source) return;
    source->setEnabled(false);
    const std::string text = Engine::Utf8::Sanitize(source->text);

    std::vector<std::string> letters;
    for (std::size_t at = 0; at < text.size();) {
        // Steps by whole characters, not bytes, so a multi-byte letter stays in one glyph.
        const std::size_t next = Engine::Utf8::Next(text, at);
        letters.push_back(text.substr(at, next - at));
        at = next;
    }
    // Glyph objects are kept and reused: the sign changes with every keystroke.
    while (glyphs_.size() < letters.size()) {
        Engine::GameObject* go = Engine::GameObject::Create("Glyph", transform());
        go->setLayer(gameObject()->layer());
        glyphs_.push_back(go->AddComponent<Engine::WorldText>());
    }
    // Widths are gathered in a first pass because the starting point, half the total to one side,
    // needs all of them.
    std::vector<float> widths(letters.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        Engine::WorldText* glyph = glyphs_[i].get();
        if (!glyph) continue;
        glyph->text = letters[i];
        glyph->size = source->size;
        glyph->color = source->color;
        glyph->bold = source->bold;
        glyph->font = source->font;
        // A space has no quad but still takes its advance.
        widths[i] = glyph->Layout().width > 0.0f ? glyph->Layout().width : source->size * 0.3f;
        total += widths[i] + (i ? letterSpacing : 0.0f);
    }
    // The radius divides below, so zero or a negative value falls back to 1.
    const float r = radius > 0.0f ? radius : 1.0f;
    float along = -total / 2.0f;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        Engine::WorldText* glyph = glyphs_[i].get();
        if (!glyph) continue;
        const bool used = i < letters.size();
        glyph->gameObject()->SetActive(used);
        if (!used) continue;
        // Arc length over radius gives radians. Two glyphs 1 wide with 0.05 spacing total 2.05, so
        // their centres lie at -0.525 and 0.525; with radius 6 that is about 5 degrees to either
        // side.
        const float angle = (along + widths[i] / 2.0f) / r;
        // World text faces its forward, so a reader there has local -x on the right.
        glyph->transform()->setLocalPosition({-r * std::sin(angle), r * std::cos(angle) - r, 0.0f});
        glyph->transform()->setLocalEulerAngles({0.0f, 0.0f, -Engine::Degrees(angle)});
        along += widths[i] + letterSpacing;
    }
    // Spare glyphs stay in the list, inactive; this count keeps them out of Glyphs.
    shown_ = letters.size();
}

std::vector<Engine::WorldText*> CurvedText::Glyphs() const {
    std::vector<Engine::WorldText*> out;
    for (std::size_t i = 0; i < shown_ && i < glyphs_.size(); ++i)
        if (Engine::WorldText* g = glyphs_[i].get()) out.push_back(g);
    return out;
}

std::string CurvedText::ShownText() const {
    std::string out;
    for (const Engine::WorldText* g : Glyphs()) out += g->text;
    return out;
}

}  // namespace Halcyra::GamePlay::HotelManagement
