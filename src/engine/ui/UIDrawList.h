#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/ScreenRect.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class UIDrawCommandType {
    Rect,         ///< A filled rectangle.
    RoundedRect,  ///< A filled rectangle with `cornerRadius`.
    Image,        ///< `texture` (its `uv` part) stretched over the rectangle.
    Text          ///< `runCount` text runs starting at `firstRun`.
};

/// Colours at the rectangle's corners; a renderer interpolates between them (a plain
/// element has the same colour at all four).
struct UICornerColors {
    Color bottomLeft, bottomRight, topRight, topLeft;

    static constexpr UICornerColors Uniform(Color c) { return {c, c, c, c}; }
    constexpr bool operator==(const UICornerColors&) const = default;
};

/// A piece of text in one size and colour.
struct UIDrawTextRun {
    std::string text;    ///< UTF-8.
    Vector2 baseline;    ///< Left end of the baseline (px, y up).
    float fontSize = 0;  ///< (px)
    Color color;
};

/// One thing to draw, in screen pixels from the bottom-left corner, y up.
struct UIDrawCommand {
    UIDrawCommandType type = UIDrawCommandType::Rect;
    ScreenRect rect;         ///< (px)
    UICornerColors colors;   ///< Final colours (element colour × tint × gradient). Text: its runs' colour.
    float cornerRadius = 0;  ///< RoundedRect (px). [>= 0]
    std::string texture;     ///< Image: texture name.
    ScreenRect uv{0, 0, 1, 1};  ///< Image: the shown part of the texture, fractions from its bottom-left.
    /// Image: a radial fill the renderer cuts out; 1 for none. Horizontal and vertical fills
    /// arrive already cut (a smaller rect and uv).
    float radialFill = 1.0f;  ///< [0, 1]
    int radialOrigin = 0;     ///< 0 bottom, 1 right, 2 top, 3 left.
    bool radialClockwise = true;
    std::string font;          ///< Text: font name; empty for the default font.
    std::size_t firstRun = 0;  ///< Text: index into UIDrawList::runs.
    std::size_t runCount = 0;
    bool clipped = false;  ///< Draw only inside `clip`.
    ScreenRect clip;       ///< (px)
    int sourceId = 0;      ///< Instance id of the element's object (debugging, tests).
};

/// Everything the interface draws in one frame, in drawing order (later on top). Plain data,
/// built without a renderer, so headless runs and tests can inspect it.
struct UIDrawList {
    std::vector<UIDrawCommand> commands;
    std::vector<UIDrawTextRun> runs;

    /// Empties the list but keeps its storage for the next frame.
    void Clear() {
        commands.clear();
        runs.clear();
    }
};

}  // namespace Engine
