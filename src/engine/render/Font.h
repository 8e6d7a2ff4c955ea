#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace Engine {

/// How a font is baked into its atlas.
struct FontSettings {
    float bakeSize = 64.0f;  ///< Em size of the baked glyphs (pixels); text is scaled from it. [8, 256]
    int atlasWidth = 1024;   ///< Atlas width (pixels); the height grows until every glyph fits. [64, 8192]
    int padding = 3;         ///< Empty pixels around each glyph, so mipmaps do not bleed. [1, 16]
};

/// One baked glyph, in bake-size pixels relative to the pen on the baseline (y down).
struct FontGlyph {
    std::uint32_t codepoint = 0;
    int glyphIndex = 0;                    ///< Index in the font file, for kerning.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< Quad corners around the pen.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< Atlas coordinates (0..1, v down).
    float advance = 0;                     ///< Pen advance (bake pixels).
};

/// A TrueType font baked with stb_truetype into a packed coverage atlas, with pair
/// kerning from the font's kern/GPOS tables. The atlas covers Basic Latin, Latin-1,
/// Latin Extended-A (Turkish and other European names), general punctuation, currency
/// symbols and arrows; other code points draw as the fallback '?'.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& path,
                                              const FontSettings& settings = {});
    static Result<std::shared_ptr<Font>> FromMemory(std::vector<std::uint8_t> ttf,
                                                    const FontSettings& settings = {});

    /// DejaVu Sans and DejaVu Sans Bold from the system fonts, loaded on first use; null
    /// (with one error line) when the file is missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    float bakeSize() const { return settings_.bakeSize; }
    /// Vertical metrics at an em size of `size` pixels (ascent above the baseline > 0,
    /// descent below it > 0, line height = ascent + descent + line gap).
    float Ascent(float size) const { return ascent_ * size / settings_.bakeSize; }
    float Descent(float size) const { return descent_ * size / settings_.bakeSize; }
    float LineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size / settings_.bakeSize; }

    /// The glyph for a code point, or the fallback glyph when the atlas lacks it (never null).
    const FontGlyph& Glyph(std::uint32_t codepoint) const;
    bool HasGlyph(std::uint32_t codepoint) const;
    /// Extra advance between two glyphs (bake pixels; negative pulls them together).
    float Kerning(const FontGlyph& left, const FontGlyph& right) const;

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    /// Atlas coordinates of a solid texel block, so untextured shapes can share the
    /// font's draw call.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    Font() = default;
    Status Bake(const FontSettings& settings);

    FontSettings settings_;
    std::vector<std::uint8_t> ttf_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<FontGlyph> glyphs_;
    std::array<int, 128> asciiIndex_{};  ///< Index into glyphs_ + 1; 0 = none.
    std::unordered_map<std::uint32_t, int> otherIndex_;
    int fallback_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float scale_ = 1;  ///< Font units to bake pixels.
    std::shared_ptr<Texture> atlas_;
    float whiteU_ = 0, whiteV_ = 0;
    mutable std::unordered_map<std::uint64_t, float> kerningCache_;
};

}  // namespace Engine
