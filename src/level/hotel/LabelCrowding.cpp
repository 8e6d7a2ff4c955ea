/*
 * Shrinks crowded world labels anew each frame in three passes: measure the visible ones at full
 * size, compare them pair by pair, then write the resulting fits to their canvases. No fit is
 * written until the comparing is done, so the order of the canvases does not affect the result.
 */
#include "level/hotel/LabelCrowding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace Halcyra::Level {
namespace {

// What a label draws (px): its graphics, not its root rectangle, which is wider than its pill.
Engine::ScreenRect Drawn(const Engine::Canvas& canvas) {
    // The bounds start inside out so that the first graphic replaces them. If nothing is drawn
    // they stay so, and the empty rectangle returned makes LateUpdate drop the label.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Engine::Graphic* g : canvas.gameObject()->GetComponentsInChildren<Engine::Graphic>()) {
        const auto* rect = g->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        const Engine::ScreenRect r = rect->screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return x1 > x0 ? Engine::ScreenRect{x0, y0, x1 - x0, y1 - y0} : Engine::ScreenRect{};
}

}  // namespace

void LabelCrowding::LateUpdate() {
    struct Label {
        Engine::Canvas* canvas;
        Engine::ScreenRect drawn;
        float fit = 1.0f;
    };
    std::vector<Label> labels;
    for (Engine::Canvas* canvas :
         Engine::UIEventSystem::For(Engine::World::Current()).CanvasesInDrawOrder()) {
        if (canvas->renderMode != Engine::CanvasRenderMode::WorldSpaceFollow) continue;
        // Measured at full size every frame, so the fit never feeds on itself.
        canvas->world.fit = 1.0f;
        if (!canvas->mapping().visible) continue;
        const Engine::ScreenRect drawn = Drawn(*canvas);
        if (drawn.width > 0) labels.push_back({canvas, drawn});
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Engine::ScreenRect& a = labels[i].drawn;
            const Engine::ScreenRect& b = labels[j].drawn;
            // Height of the band both labels cover, negative when one lies wholly above the other.
            // With heights 20 and 30 and `sameRow` 0.5, they need 10 px in common.
            const float shared = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            if (shared < sameRow * std::min(a.height, b.height)) continue;
            // Each shrinks about its own middle: they part once their half widths fit between
            // the middles.
            const float apart = std::abs((a.x + a.width / 2) - (b.x + b.width / 2));
            const float halves = (a.width + b.width) / 2;
            if (apart >= halves + gap) continue;
            // Two labels 100 px wide with middles 84 px apart and a gap of 4 get (84 - 4) / 100 =
            // 0.8: each becomes 80 px wide, which leaves 4 px between them.
            const float fit = (apart - gap) / halves;
            // A pair too close to part at `minFit` is left alone, which also covers the negative
            // fit of middles nearer than the gap.
            if (fit < minFit) continue;
            // The tightest neighbour decides: fits of 0.9 and 0.7 give 0.7.
            labels[i].fit = std::min(labels[i].fit, fit);
            labels[j].fit = std::min(labels[j].fit, fit);
        }
    for (const Label& l : labels) l.canvas->world.fit = l.fit;
}

}  // namespace Halcyra::Level
