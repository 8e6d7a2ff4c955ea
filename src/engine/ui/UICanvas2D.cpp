/*
 * Replays a finished draw list on the 2D canvas in list order, so later commands cover earlier
 * ones. SubmitToCanvas2D flips each rectangle to y-down pixels and uses a plain canvas call where
 * one suffices; images with a gradient or a radial cut go through triangles that Quad and
 * RadialFan build from VertexAt. FontTextMeasurer works apart from this path: it answers layout's
 * questions from a renderer font, so measured and drawn text agree when both use the same font.
 */
#include "engine/ui/UICanvas2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Angles.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UIDrawList.h"

namespace Engine {
namespace {

bool Uniform(const UICornerColors& c) {
    return c.bottomLeft == c.bottomRight && c.bottomLeft == c.topRight && c.bottomLeft == c.topLeft;
}

// y-up screen pixels to the canvas's y-down ones.
Rect Flip(const ScreenRect& r, float height) {
    // The canvas wants the distance of the top edge from above: on a canvas 1000 px high, a
    // rectangle with y 100 and height 50 gets y 850.
    return {r.x, height - (r.y + r.height), r.width, r.height};
}

Color Bilinear(const UICornerColors& c, float u, float v) {
    return Color::Lerp(Color::Lerp(c.bottomLeft, c.bottomRight, u), Color::Lerp(c.topLeft, c.topRight, u), v);
}

// A vertex at fraction (u, v) of the command's rectangle (from its bottom-left, y up).
CanvasVertex VertexAt(const UIDrawCommand& cmd, float u, float v, float height) {
    CanvasVertex out;
    out.x = cmd.rect.x + u * cmd.rect.width;
    out.y = height - (cmd.rect.y + v * cmd.rect.height);
    out.u = cmd.uv.x + u * cmd.uv.width;
    out.v = 1.0f - (cmd.uv.y + v * cmd.uv.height);  // the canvas's texture rows run top down
    out.color = Color32::From(Bilinear(cmd.colors, u, v));
    return out;
}

// The cut of a radial fill: a fan from the centre through the points where the sweep meets
// the rectangle's edge. Directions are taken in the unit square, so 45° lands on a corner and
// the boundary between two multiples of 45° is one straight edge: those points suffice.
void RadialFan(const UIDrawCommand& cmd, float height, const std::shared_ptr<const Texture>& texture,
               Canvas2D& canvas) {
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(cmd.radialOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise sweep is negative: a clockwise
    // quarter from the top runs from 90° to 0°.
    const float sweep =
        360.0f * std::clamp(cmd.radialFill, 0.0f, 1.0f) * (cmd.radialClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    const float step = 45.0f;
    const float end = start + sweep;
    if (sweep < 0) {
        // The start is already in the list, so a first multiple equal to it is skipped. For the
        // clockwise quarter from the top only 45° is added here, and the fan's angles become 90,
        // 45 and 0.
        for (float a = std::floor(start / step) * step; a > end; a -= step)
            if (a < start) angles.push_back(a);
    } else {
        for (float a = std::ceil(start / step) * step; a < end; a += step)
            if (a > start) angles.push_back(a);
    }
    angles.push_back(end);

    std::vector<CanvasVertex> vertices{VertexAt(cmd, 0.5f, 0.5f, height)};
    for (const float deg : angles) {
        const float rad = Radians(deg);
        const float dx = std::cos(rad), dy = std::sin(rad);
        // Dividing by the larger component pushes the direction out to the square's edge: 45°
        // becomes (1, 1), the corner. The larger one is at least about 0.7, so this does not
        // divide by zero.
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        vertices.push_back(VertexAt(cmd, 0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m, height));
    }
    std::vector<std::uint32_t> indices;
    // Three angles make four vertices with the centre as vertex 0, and so the triangles 0 1 2 and
    // 0 2 3. An empty fill has equal start and end angles and gives one triangle without area.
    for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0u, i, i + 1});
    canvas.DrawTriangles(vertices, indices, texture);
}

void Quad(const UIDrawCommand& cmd, float height, const std::shared_ptr<const Texture>& texture,
          Canvas2D& canvas) {
    const CanvasVertex v[4] = {VertexAt(cmd, 0, 0, height), VertexAt(cmd, 1, 0, height),
                               VertexAt(cmd, 1, 1, height), VertexAt(cmd, 0, 1, height)};
    static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    canvas.DrawTriangles(v, kIndices, texture);
}

}  // namespace

void SubmitToCanvas2D(const UIDrawList& list, Canvas2D& canvas, const UIDrawResources& resources) {
    const float h = canvas.height();
    for (const UIDrawCommand& cmd : list.commands) {
        if (cmd.clipped) canvas.PushClip(Flip(cmd.clip, h));
        const Rect rect = Flip(cmd.rect, h);
        const UICornerColors& c = cmd.colors;
        switch (cmd.type) {
            case UIDrawCommandType::Rect:
                if (Uniform(c))
                    canvas.DrawRect(rect, c.topLeft);
                else
                    canvas.DrawRectGradient(rect, c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
                break;
            case UIDrawCommandType::RoundedRect:
                canvas.DrawRoundedRect(rect, cmd.cornerRadius, c.topLeft);
                break;
            case UIDrawCommandType::Image: {
                std::shared_ptr<const Texture> texture =
                    resources.texture ? resources.texture(cmd.texture) : nullptr;
                // The radial cut is tested first because DrawImage can only show a whole
                // rectangle. Quad takes what remains: corner colours that differ, or a missing
                // texture.
                if (cmd.radialFill < 1.0f)
                    RadialFan(cmd, h, texture, canvas);
                else if (texture && Uniform(c))
                    canvas.DrawImage(
                        texture, rect,
                        {cmd.uv.x, 1.0f - (cmd.uv.y + cmd.uv.height), cmd.uv.width, cmd.uv.height},
                        c.topLeft);
                else
                    Quad(cmd, h, texture, canvas);
                break;
            }
            case UIDrawCommandType::Text: {
                const std::shared_ptr<const Font> font =
                    resources.font ? resources.font(cmd.font) : Font::Default();
                // This leaves only the switch, so a clip pushed for the command is still popped
                // below.
                if (!font) break;
                for (std::size_t i = cmd.firstRun; i < cmd.firstRun + cmd.runCount && i < list.runs.size();
                     ++i) {
                    const UIDrawTextRun& run = list.runs[i];
                    TextStyle style;
                    style.size = run.fontSize;
                    style.color = run.color;
                    // DrawText is given the top of the text, not its baseline: with height 1000,
                    // baseline 300 and ascent 20 the top is at 680.
                    const Vector2 topLeft{run.baseline.x, h - run.baseline.y - font->Ascent(run.fontSize)};
                    canvas.DrawText(*font, run.text, topLeft, style);
                }
                break;
            }
        }
        if (cmd.clipped) canvas.PopClip();
    }
}

float FontTextMeasurer::Advance(std::string_view text, float fontSize) const {
    // Without a font each metric is 0, so layout gets a valid number instead of a null access.
    if (!font_ || text.empty()) return 0.0f;
    TextLayoutSettings settings;
    settings.size = fontSize;
    return MeasureText(*font_, text, settings).x;
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    return font_ ? font_->LineHeight(fontSize) : 0.0f;
}

float FontTextMeasurer::Ascent(float fontSize) const {
    return font_ ? font_->Ascent(fontSize) : 0.0f;
}

}  // namespace Engine
