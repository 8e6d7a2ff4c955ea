#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace Engine {

class Font;

/// A colour as four bytes, the form vertices carry.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    /// [0, 1] to 0..255, rounded; out-of-range values clamp (NaN reads as 0).
    static constexpr std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>((v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f + 0.5f);
    }
    constexpr bool operator==(const Color32&) const = default;
};

struct CanvasVertex {
    float x = 0, y = 0;  ///< Canvas pixels (x right, y down).
    float u = 0, v = 0;  ///< Texture coordinates (0..1, v down).
    Color32 color;
};

/// A run of indices drawn with one texture and one scissor rectangle.
struct CanvasDrawCommand {
    std::shared_ptr<const Texture> texture;  ///< Null: solid colour.
    bool scissor = false;                    ///< Clip to `clip` on the GPU.
    Rect clip;                               ///< Canvas pixels; used when `scissor` is set.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstVertex = 0;  ///< First vertex this command's indices use.
    bool hasWhiteTexel = false;     ///< The texture holds a solid block at (whiteU, whiteV).
    float whiteU = 0, whiteV = 0;
};

/// How DrawText places a block of text.
struct TextStyle {
    float size = 32.0f;  ///< Em size (canvas pixels). [> 0]
    Color color = Color::White();
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float maxWidth = 0.0f;     ///< Wrap width (pixels); 0 = one line per '\n'. [>= 0]
    float lineSpacing = 1.0f;  ///< Multiplier of the font's line height. [> 0]
};

struct CanvasStats {
    int primitives = 0;  ///< Draw calls made on the canvas (rects, texts, images...).
    int culled = 0;      ///< Of those, dropped whole because they lay outside the clip.
    int cpuClipped = 0;  ///< Axis-aligned quads trimmed on the CPU at a clip edge.
};

/// Immediate-mode 2D drawing on top of the 3D scene: build a draw list every frame, the
/// renderer flushes it after the 3D pass and the list is cleared by the next Begin.
///
/// Pure CPU: it builds vertices, indices and commands and never touches the GPU, so UI
/// code can run and be tested headless. Draw order is call order. Consecutive draws
/// share a command while the texture and scissor state allow; solid shapes borrow a
/// font atlas's white texel so panels and their labels stay one command. Clipping trims
/// axis-aligned quads (rects, images, glyphs) on the CPU, culls anything fully outside
/// and falls back to a GPU scissor only for other shapes that cross the clip edge.
class Canvas2D {
public:
    /// Starts a frame on a canvas of this size (the renderer stretches it over its target,
    /// so a UI may work in a reference resolution). Clears the list and the clip stack.
    void Begin(float width, float height);
    float width() const { return width_; }
    float height() const { return height_; }

    void DrawRect(const Rect& rect, Color color);
    /// Corner colours: top left, top right, bottom left, bottom right (fill bars).
    void DrawRectGradient(const Rect& rect, Color topLeft, Color topRight, Color bottomLeft,
                          Color bottomRight);
    /// Corners rounded with `radius` (pixels, clamped to half the shorter side).
    void DrawRoundedRect(const Rect& rect, float radius, Color color);
    /// A border of `thickness` pixels inside the rounded rectangle's edge.
    void DrawRoundedRectOutline(const Rect& rect, float radius, float thickness, Color color);
    void DrawCircle(Vector2 centre, float radius, Color color);
    void DrawLine(Vector2 from, Vector2 to, float thickness, Color color);
    /// `uv` picks the part of the texture (0..1, v down); `tint` multiplies the texels.
    void DrawImage(const std::shared_ptr<const Texture>& texture, const Rect& rect,
                   const Rect& uv = {0, 0, 1, 1}, Color tint = Color::White());
    /// Text with kerning, anchored at `anchor` by the style's alignments (Left/Top: the
    /// anchor is the block's top left; Center/Middle: its centre...). Returns the block.
    Rect DrawText(const Font& font, std::string_view text, Vector2 anchor, const TextStyle& style);
    /// Text aligned inside `box`, wrapped at its width.
    Rect DrawTextInRect(const Font& font, std::string_view text, const Rect& box, TextStyle style);
    /// Free-form triangles (for shapes the helpers above lack). Indices refer to `vertices`.
    void DrawTriangles(std::span<const CanvasVertex> vertices, std::span<const std::uint32_t> indices,
                       const std::shared_ptr<const Texture>& texture = nullptr);

    /// Narrows drawing to the intersection of `rect` with the current clip.
    void PushClip(const Rect& rect);
    /// Restores the clip before the matching PushClip; an unmatched pop is logged and ignored.
    void PopClip();
    Rect currentClip() const;
    std::size_t clipDepth() const { return clips_.size(); }

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<CanvasDrawCommand>& commands() const { return commands_; }
    const CanvasStats& stats() const { return stats_; }
    bool IsEmpty() const { return indices_.empty(); }

private:
    enum class Fit { Outside, Partial, Inside };
    Fit Classify(const Rect& bounds) const;
    /// The command the next geometry goes into; rewrites the open command when a font
    /// atlas can take over solid geometry.
    CanvasDrawCommand& CommandFor(const std::shared_ptr<const Texture>& texture, bool scissor,
                                  const Font* font);
    void Quad(const Rect& rect, float u0, float v0, float u1, float v1, const Color32 corners[4],
              const std::shared_ptr<const Texture>& texture, const Font* font);
    void SolidQuad(const Rect& rect, const Color32 corners[4]);
    void Polygon(const std::vector<Vector2>& outline, Color color, const Rect& bounds);
    void Ring(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Color color,
              const Rect& bounds);
    void SolidUv(float& u, float& v) const;

    float width_ = 0, height_ = 0;
    std::vector<CanvasVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasDrawCommand> commands_;
    std::vector<Rect> clips_;
    CanvasStats stats_;
    TextLayout scratch_;
};

}  // namespace Engine
