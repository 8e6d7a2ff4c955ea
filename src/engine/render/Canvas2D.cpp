/*
 * Turns drawing calls into vertex, index and command lists for one frame. A shape is first
 * classified against the current clip, which drops it, passes it whole or marks it as crossing the
 * edge; crossing quads are trimmed here, while other shapes ask for a scissor. CommandFor then
 * picks or opens the command before any vertices are added, because a new command records the
 * current list sizes as its start. Solid shapes ask SolidUv for their texture coordinates after
 * that, since those depend on the command chosen. Begin must start each frame, as it empties the
 * lists and the clip stack.
 */
#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace Engine {
namespace {

// Interpolates each channel in float, so that a falling channel gives a negative difference and
// not a wrapped one: 200 towards 100 at t = 0.25 gives 175. t must stay within 0..1 for the result
// to fit a byte.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Blends along the top and bottom edges, then between them. The corners are ordered top left, top
// right, bottom left, bottom right, the same order in which Quad emits its vertices.
Color32 Bilinear(const Color32 c[4], float fx, float fy) {
    return Mix(Mix(c[0], c[1], fx), Mix(c[2], c[3], fx), fy);
}

// Gives the share of a block's width that lies left of its anchor. A right-aligned block 80 wide
// anchored at x = 200 therefore starts at 120.
float AlignFactor(HorizontalAlignment a) {
    return a == HorizontalAlignment::Center ? 0.5f : a == HorizontalAlignment::Right ? 1.0f : 0.0f;
}
float AlignFactor(VerticalAlignment a) {
    return a == VerticalAlignment::Middle ? 0.5f : a == VerticalAlignment::Bottom ? 1.0f : 0.0f;
}

// Smallest axis-aligned rectangle around the points; an empty list gives a default Rect.
Rect BoundsOf(const std::vector<Vector2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Corner arcs clockwise on screen (y down) from the top-left corner.
std::vector<Vector2> RoundedOutline(const Rect& r, float radius) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The segment count grows with the square root of the radius, so small corners stay cheap.
    // Radius 16 gives 8 segments per corner, thus 36 points in all; from radius 64 on the limit of
    // 16 holds.
    const int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 2.0f)), 2, 16);
    const Vector2 centres[4] = {{r.x + radius, r.y + radius},
                                {r.xMax() - radius, r.y + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius}};
    std::vector<Vector2> out;
    out.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // Angle pi points left, and with y down the sine carries the arc upwards from there, so
        // the first corner runs from the left edge to the top edge. Each later corner starts a
        // quarter turn further on.
        const float start = kPi + static_cast<float>(corner) * kPi * 0.5f;
        // Both ends of the arc are included; the straight sides arise from joining one corner's
        // last point to the next one's first.
        for (int i = 0; i <= segments; ++i) {
            const float a = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centres[corner] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return out;
}

}  // namespace

// Clearing the vectors keeps their capacity, so later frames can reuse the memory. Clips left over
// from an unbalanced frame are dropped here and cannot narrow the new one.
void Canvas2D::Begin(float width, float height) {
    if (!clips_.empty()) Log::Warning("Canvas2D: PushClip without PopClip in the last frame");
    width_ = std::max(0.0f, width);
    height_ = std::max(0.0f, height);
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    stats_ = {};
}

Rect Canvas2D::currentClip() const {
    return clips_.empty() ? Rect{0, 0, width_, height_} : clips_.back();
}

void Canvas2D::PushClip(const Rect& rect) {
    // Storing the intersection means the top entry alone describes the effective clip, and a
    // nested clip cannot widen its parent. PopClip only has to remove that entry.
    clips_.push_back(Rect::Intersect(rect, currentClip()));
}

void Canvas2D::PopClip() {
    if (clips_.empty()) {
        Log::Warning("Canvas2D: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
}

// Decides how a shape is handled: Outside is culled, Inside is emitted unchanged, and Partial is
// trimmed by Quad or given a scissor by the other shapes. With an empty clip everything is
// Outside.
Canvas2D::Fit Canvas2D::Classify(const Rect& bounds) const {
    const Rect clip = currentClip();
    if (clip.empty() || !bounds.Overlaps(clip)) {
        // A zero-width or zero-height shape (a hairline) still counts as inside when it lies
        // within the clip, so it is not dropped for having no area.
        if (!clip.empty() && (bounds.width == 0 || bounds.height == 0) && bounds.x >= clip.x &&
            bounds.xMax() <= clip.xMax() && bounds.y >= clip.y && bounds.yMax() <= clip.yMax())
            return Fit::Inside;
        return Fit::Outside;
    }
    return bounds.Inside(clip) ? Fit::Inside : Fit::Partial;
}

// Returns the last command if the new geometry can join it, otherwise a new one. Only the last is
// considered, because joining an earlier one would change the draw order. The caller adds its own
// indices to indexCount, and the reference holds until the next command is pushed.
CanvasDrawCommand& Canvas2D::CommandFor(const std::shared_ptr<const Texture>& texture, bool scissor,
                                        const Font* font) {
    const Rect clip = currentClip();
    if (!commands_.empty()) {
        CanvasDrawCommand& c = commands_.back();
        // The clip matters only when scissoring is on, so unscissored draws made under different
        // clips can still share a command.
        const bool sameScissor = c.scissor == scissor && (!scissor || c.clip == clip);
        if (sameScissor) {
            if (!texture) {
                // Solid geometry fits an untextured command or one whose texture has a known white
                // texel; a plain image command has neither, so a new one is opened.
                if (!c.texture || c.hasWhiteTexel) return c;
            } else if (c.texture && c.texture->id() == texture->id()) {
                return c;
            } else if (!c.texture && font != nullptr && font->atlas().get() == texture.get()) {
                // The open command is solid colour only: move it onto the atlas's white
                // texel, so the text that follows joins it instead of starting a new draw.
                for (std::size_t i = c.firstVertex; i < vertices_.size(); ++i) {
                    vertices_[i].u = font->whiteU();
                    vertices_[i].v = font->whiteV();
                }
                c.texture = texture;
                c.hasWhiteTexel = true;
                c.whiteU = font->whiteU();
                c.whiteV = font->whiteV();
                return c;
            }
        }
    }
    CanvasDrawCommand c;
    c.texture = texture;
    c.scissor = scissor;
    c.clip = scissor ? clip : Rect{};
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    // Recording the white texel now lets solid shapes drawn after the text join this command.
    if (font != nullptr && texture && font->atlas().get() == texture.get()) {
        c.hasWhiteTexel = true;
        c.whiteU = font->whiteU();
        c.whiteV = font->whiteV();
    }
    commands_.push_back(std::move(c));
    return commands_.back();
}

// Reads the last command, so CommandFor must have run first for the same shape. On an untextured
// command the coordinates are simply zero.
void Canvas2D::SolidUv(float& u, float& v) const {
    const CanvasDrawCommand& c = commands_.back();
    u = c.hasWhiteTexel ? c.whiteU : 0.0f;
    v = c.hasWhiteTexel ? c.whiteV : 0.0f;
}

// Emits one axis-aligned quad, trimmed to the clip if needed. Callers have already culled what
// lies outside, so it does not check for that.
void Canvas2D::Quad(const Rect& rect, float u0, float v0, float u1, float v1, const Color32 corners[4],
                    const std::shared_ptr<const Texture>& texture, const Font* font) {
    Rect r = rect;
    Color32 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (Classify(rect) == Fit::Partial) {
        // Trim to the clip and move the texture coordinates and colours with the edges,
        // so no scissor (and no extra draw call) is needed for boxes and glyphs.
        r = Rect::Intersect(rect, currentClip());
        // Fractions of the original rect that survive the trim. A rect at x = 10, 100 wide, cut on
        // the left at x = 35, gives fx0 = 0.25 and fx1 = 1, so u from 0..1 becomes 0.25..1.
        const float fx0 = (r.x - rect.x) / rect.width, fx1 = (r.xMax() - rect.x) / rect.width;
        const float fy0 = (r.y - rect.y) / rect.height, fy1 = (r.yMax() - rect.y) / rect.height;
        // Kept in temporaries because both ends are computed from the untrimmed u0 and v0.
        const float nu0 = u0 + (u1 - u0) * fx0, nu1 = u0 + (u1 - u0) * fx1;
        const float nv0 = v0 + (v1 - v0) * fy0, nv1 = v0 + (v1 - v0) * fy1;
        // Sampling the original corners keeps a gradient in place when part of it is cut off,
        // instead of squeezing it into the visible part.
        c[0] = Bilinear(corners, fx0, fy0);
        c[1] = Bilinear(corners, fx1, fy0);
        c[2] = Bilinear(corners, fx0, fy1);
        c[3] = Bilinear(corners, fx1, fy1);
        u0 = nu0;
        u1 = nu1;
        v0 = nv0;
        v1 = nv1;
        ++stats_.cpuClipped;
    }
    // No scissor is requested, as the quad already fits the clip. This comes before the vertices
    // are pushed so that a new command starts at the right offsets.
    CommandFor(texture, false, font).indexCount += 6;
    if (!texture) {
        // All four corners get the same point, so the whole quad samples the white texel if there
        // is one.
        SolidUv(u0, v0);
        u1 = u0;
        v1 = v0;
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({r.x, r.y, u0, v0, c[0]});
    vertices_.push_back({r.xMax(), r.y, u1, v0, c[1]});
    vertices_.push_back({r.x, r.yMax(), u0, v1, c[2]});
    vertices_.push_back({r.xMax(), r.yMax(), u1, v1, c[3]});
    // Two triangles sharing the diagonal from top left to bottom right, both clockwise on screen.
    for (std::uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u}) indices_.push_back(base + i);
}

void Canvas2D::SolidQuad(const Rect& rect, const Color32 corners[4]) {
    ++stats_.primitives;
    // Dropping empty rects here keeps a zero width or height out of the divisions in Quad.
    if (rect.empty() || Classify(rect) == Fit::Outside) {
        ++stats_.culled;
        return;
    }
    Quad(rect, 0, 0, 0, 0, corners, nullptr, nullptr);
}

void Canvas2D::DrawRect(const Rect& rect, Color color) {
    const Color32 c = Color32::From(color);
    const Color32 corners[4] = {c, c, c, c};
    SolidQuad(rect, corners);
}

void Canvas2D::DrawRectGradient(const Rect& rect, Color topLeft, Color topRight, Color bottomLeft,
                                Color bottomRight) {
    const Color32 corners[4] = {Color32::From(topLeft), Color32::From(topRight), Color32::From(bottomLeft),
                                Color32::From(bottomRight)};
    SolidQuad(rect, corners);
}

// Fills the outline as a fan of triangles around the average of its points. This suits convex
// outlines; one that does not see all its edges from that centre would be filled wrongly.
void Canvas2D::Polygon(const std::vector<Vector2>& outline, Color color, const Rect& bounds) {
    ++stats_.primitives;
    const Fit fit = Classify(bounds);
    if (outline.size() < 3 || fit == Fit::Outside) {
        ++stats_.culled;
        return;
    }
    // A fan is not trimmed on the CPU, so a shape crossing the clip edge gets a scissor and may
    // cost an extra command.
    CanvasDrawCommand& cmd = CommandFor(nullptr, fit == Fit::Partial, nullptr);
    float u = 0, v = 0;
    SolidUv(u, v);
    const Color32 c = Color32::From(color);
    Vector2 centre{};
    for (const Vector2& p : outline) centre += p;
    centre = centre / static_cast<float>(outline.size());
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({centre.x, centre.y, u, v, c});
    for (const Vector2& p : outline) vertices_.push_back({p.x, p.y, u, v, c});
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The modulo closes the fan: with 4 points the last triangle uses base, base + 4 and base
        // + 1.
        indices_.push_back(base + 1 + (i + 1) % n);
    }
    cmd.indexCount += 3 * n;
}

// Fills the band between two outlines by joining points of equal index, so both must have the same
// count and run in the same direction.
void Canvas2D::Ring(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Color color,
                    const Rect& bounds) {
    ++stats_.primitives;
    const Fit fit = Classify(bounds);
    if (outer.size() < 3 || outer.size() != inner.size() || fit == Fit::Outside) {
        ++stats_.culled;
        return;
    }
    CanvasDrawCommand& cmd = CommandFor(nullptr, fit == Fit::Partial, nullptr);
    float u = 0, v = 0;
    SolidUv(u, v);
    const Color32 c = Color32::From(color);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto n = static_cast<std::uint32_t>(outer.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        vertices_.push_back({outer[i].x, outer[i].y, u, v, c});
        vertices_.push_back({inner[i].x, inner[i].y, u, v, c});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        // Vertices alternate outer and inner, hence the factor 2. With n = 4 and i = 3, j wraps to
        // 0 and the last segment joins base + 6 and base + 7 to base and base + 1.
        const std::uint32_t o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * j, i1 = o1 + 1;
        for (std::uint32_t k : {o0, o1, i1, o0, i1, i0}) indices_.push_back(k);
    }
    cmd.indexCount += 6 * n;
}

void Canvas2D::DrawRoundedRect(const Rect& rect, float radius, Color color) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    // Below half a pixel the rounding is dropped in favour of a plain rect, which takes four
    // vertices and can be trimmed without a scissor.
    if (r < 0.5f || rect.empty()) {
        DrawRect(rect, color);
        return;
    }
    Polygon(RoundedOutline(rect, r), color, rect);
}

void Canvas2D::DrawRoundedRectOutline(const Rect& rect, float radius, float thickness, Color color) {
    // Written as a negation so that a NaN thickness is rejected too.
    if (rect.empty() || !(thickness > 0)) {
        ++stats_.primitives;
        ++stats_.culled;
        return;
    }
    // Capped at half the shorter side so the inner rectangle cannot turn inside out; at the cap
    // the border fills the shape.
    const float t = std::min(thickness, std::min(rect.width, rect.height) * 0.5f);
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    // The inner edge uses the same arc count as the outer one so the ring pairs up
    // point for point; a radius below the thickness gives a square inner corner.
    const Rect innerRect{rect.x + t, rect.y + t, rect.width - 2 * t, rect.height - 2 * t};
    std::vector<Vector2> outer = RoundedOutline(rect, r);
    std::vector<Vector2> inner = RoundedOutline(innerRect, std::max(0.0f, r - t));
    // A 100 by 60 rect with radius 16 and thickness 4 has an inner radius of 12, which yields 7
    // segments against 8, so 32 points against 36, and Ring would reject the pair.
    if (inner.size() != outer.size()) {
        // Different arc resolution: rebuild the inner one point by point from the outer angles.
        inner.clear();
        const std::size_t perCorner = outer.size() / 4;
        const float ir = std::max(0.0f, r - t);
        const Vector2 centres[4] = {{innerRect.x + ir, innerRect.y + ir},
                                    {innerRect.xMax() - ir, innerRect.y + ir},
                                    {innerRect.xMax() - ir, innerRect.yMax() - ir},
                                    {innerRect.x + ir, innerRect.yMax() - ir}};
        const Vector2 outerCentres[4] = {{rect.x + r, rect.y + r},
                                         {rect.xMax() - r, rect.y + r},
                                         {rect.xMax() - r, rect.yMax() - r},
                                         {rect.x + r, rect.yMax() - r}};
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const std::size_t corner = std::min<std::size_t>(i / perCorner, 3);
            // Dividing by r gives the unit direction of the outer point, which is then scaled by
            // the inner radius, so each pair lies at the same angle.
            const Vector2 dir = r > 0 ? (outer[i] - outerCentres[corner]) / r : Vector2{};
            inner.push_back(centres[corner] + dir * ir);
        }
    }
    Ring(outer, inner, color, rect);
}

void Canvas2D::DrawCircle(Vector2 centre, float radius, Color color) {
    // With the radius at half the side, the four corner arcs meet and form the circle.
    DrawRoundedRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, color);
}

void Canvas2D::DrawLine(Vector2 from, Vector2 to, float thickness, Color color) {
    const Vector2 d = (to - from).Normalized();
    // Half the thickness, perpendicular to the line. From (0,0) to (10,0) with thickness 4, n is
    // (0,2) and the quad spans y from -2 to 2, with flat ends at the two points.
    const Vector2 n = Vector2{-d.y, d.x} * (thickness * 0.5f);
    std::vector<Vector2> quad = {from + n, to + n, to - n, from - n};
    Polygon(quad, color, BoundsOf(quad));
}

void Canvas2D::DrawImage(const std::shared_ptr<const Texture>& texture, const Rect& rect, const Rect& uv,
                         Color tint) {
    ++stats_.primitives;
    if (rect.empty() || Classify(rect) == Fit::Outside) {
        ++stats_.culled;
        return;
    }
    const Color32 c = Color32::From(tint);
    const Color32 corners[4] = {c, c, c, c};
    // A null texture takes the solid path in Quad and draws a plain rect in the tint colour.
    Quad(rect, uv.x, uv.y, uv.xMax(), uv.yMax(), corners, texture, nullptr);
}

Rect Canvas2D::DrawText(const Font& font, std::string_view text, Vector2 anchor, const TextStyle& style) {
    TextLayoutSettings ls;
    ls.size = style.size;
    ls.alignment = style.alignment;
    ls.maxWidth = style.maxWidth;
    ls.lineSpacing = style.lineSpacing;
    LayoutText(font, text, ls, scratch_);
    // Whole pixels keep glyphs crisp at 1:1 (bilinear sampling would smear half pixels).
    const float ox = std::round(anchor.x - AlignFactor(style.alignment) * scratch_.width);
    const float oy = std::round(anchor.y - AlignFactor(style.verticalAlignment) * scratch_.height);
    const Rect block{ox, oy, scratch_.width, scratch_.height};
    ++stats_.primitives;
    if (scratch_.quads.empty()) return block;
    // Culling uses the extent of the glyph quads, not the layout block, since the two need not
    // coincide. The block is returned even when nothing is drawn, so callers can still use it for
    // layout.
    float x0 = scratch_.quads[0].x0, y0 = scratch_.quads[0].y0, x1 = x0, y1 = y0;
    for (const GlyphQuad& q : scratch_.quads) {
        x0 = std::min(x0, q.x0);
        y0 = std::min(y0, q.y0);
        x1 = std::max(x1, q.x1);
        y1 = std::max(y1, q.y1);
    }
    if (Classify({ox + x0, oy + y0, x1 - x0, y1 - y0}) == Fit::Outside) {
        ++stats_.culled;
        return block;
    }
    const Color32 c = Color32::From(style.color);
    const Color32 quadColors[4] = {c, c, c, c};
    const std::shared_ptr<const Texture> atlas = font.atlas();
    for (const GlyphQuad& q : scratch_.quads) {
        const Rect r{ox + q.x0, oy + q.y0, q.x1 - q.x0, q.y1 - q.y0};
        // Glyphs skipped one by one are not added to the culled count, which refers to whole
        // texts.
        if (Classify(r) == Fit::Outside) continue;
        // Passing the font lets CommandFor move a preceding solid command onto the atlas.
        Quad(r, q.u0, q.v0, q.u1, q.v1, quadColors, atlas, &font);
    }
    return block;
}

Rect Canvas2D::DrawTextInRect(const Font& font, std::string_view text, const Rect& box, TextStyle style) {
    if (style.maxWidth <= 0 || style.maxWidth > box.width) style.maxWidth = std::max(0.0f, box.width);
    // The same factor places the anchor in the box and the block on the anchor. In a box at x =
    // 100, 200 wide, centred text 80 wide is anchored at 200 and starts at 160. No clip is pushed,
    // so text taller than the box runs past it.
    const Vector2 anchor{box.x + AlignFactor(style.alignment) * box.width,
                         box.y + AlignFactor(style.verticalAlignment) * box.height};
    return DrawText(font, text, anchor, style);
}

void Canvas2D::DrawTriangles(std::span<const CanvasVertex> vertices, std::span<const std::uint32_t> indices,
                             const std::shared_ptr<const Texture>& texture) {
    ++stats_.primitives;
    if (vertices.empty() || indices.size() < 3) {
        ++stats_.culled;
        return;
    }
    std::vector<Vector2> points;
    points.reserve(vertices.size());
    for (const CanvasVertex& v : vertices) points.push_back({v.x, v.y});
    const Fit fit = Classify(BoundsOf(points));
    if (fit == Fit::Outside) {
        ++stats_.culled;
        return;
    }
    // Out-of-range indices would make the GPU read past the vertex buffer; drop such
    // triangles instead of trusting the caller.
    CanvasDrawCommand& cmd = CommandFor(texture, fit == Fit::Partial, nullptr);
    float u = 0, v = 0;
    if (!texture) SolidUv(u, v);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const CanvasVertex& vx : vertices) {
        CanvasVertex copy = vx;
        if (!texture) {
            // The caller's coordinates are replaced, because the shared command may sample an
            // atlas, where they would hit glyphs.
            copy.u = u;
            copy.v = v;
        }
        vertices_.push_back(copy);
    }
    const auto count = static_cast<std::uint32_t>(vertices.size());
    // Leftover indices that do not form a full triangle are ignored: of 7, the first 6 are used.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Checked against this call's own vertices, before base is added, so a bad index cannot
        // reach another shape's vertices either.
        if (indices[t] >= count || indices[t + 1] >= count || indices[t + 2] >= count) continue;
        for (std::size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[t + k]);
        cmd.indexCount += 3;
    }
}

}  // namespace Engine
