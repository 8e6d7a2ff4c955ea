/*
 * Turns TrueType bytes into a one-channel glyph atlas and the tables for finding glyphs in it.
 * Load reads a file and passes its bytes to FromMemory, which checks the table directory,
 * initialises stb_truetype and runs Bake; a Font reaches the caller only when all three succeed.
 * Glyph and HasGlyph then use the tables Bake filled. Kerning still reads the font bytes and fills
 * its cache without a lock, so calls on one Font must not overlap between threads.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/log/Log.h"

namespace Engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {

struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;  // inclusive
};

// Both ends are inclusive, so the first range holds 0x7E - 0x20 + 1 = 95 code points. Ranges must
// not overlap, or a code point would enter glyphs_ twice, and the one with '?' has to stay because
// Bake fails without that glyph.
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},      // Basic Latin
    {0xA0, 0x17F},     // Latin-1 Supplement, Latin Extended-A
    {0x2010, 0x2027},  // dashes, quotes, bullet, ellipsis
    {0x2030, 0x203A},  // per mille, guillemets
    {0x20A0, 0x20BF},  // currency symbols
    {0x2190, 0x2193},  // arrows
};

constexpr int kWhiteBlock = 4;  // rows kept free at the atlas bottom for the solid block

// Font files store numbers high byte first: bytes 01 02 give 0x0102 = 258. The caller must have
// checked that the range lies inside d, and more than 4 bytes would push the first ones out of v.
std::uint32_t ReadBE(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

// stb_truetype trusts every offset it reads. A truncated or foreign file must not send it
// outside the buffer, so the offset table and every table it lists must lie inside.
bool TableDirectoryFits(const std::vector<std::uint8_t>& d) {
    if (d.size() < 12) return false;
    const int start = stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (start < 0) return false;
    const auto base = static_cast<std::size_t>(start);
    if (base + 12 > d.size()) return false;
    const std::size_t tables = ReadBE(d, base + 4, 2);
    if (tables == 0 || base + 12 + tables * 16 > d.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t entry = base + 12 + t * 16;
        // 64-bit sums cannot wrap: an offset of 0xFFFFFFFF plus a length of 2 gives 0x100000001
        // instead of 1.
        const std::uint64_t offset = ReadBE(d, entry + 8, 4);
        const std::uint64_t length = ReadBE(d, entry + 12, 4);
        if (offset + length > d.size()) return false;
    }
    return true;
}

std::shared_ptr<Font> LoadDefault(const char* path) {
    auto font = Font::Load(path);
    if (!font) {
        Log::Error("Default font missing: " + font.error());
        return nullptr;
    }
    return font.value();
}

}  // namespace

// Defined here because deleting info_ needs the complete Info type, which the header only
// declares.
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& path, const FontSettings& settings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<std::shared_ptr<Font>>::Failure("cannot open font " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return Result<std::shared_ptr<Font>>::Failure("empty font file " + path.string());
    return FromMemory(std::move(bytes), settings);
}

Result<std::shared_ptr<Font>> Font::FromMemory(std::vector<std::uint8_t> ttf, const FontSettings& settings) {
    std::shared_ptr<Font> font(new Font());  // private constructor; owned at once
    // stbtt_InitFont keeps a pointer to these bytes, so they take their final place first and must
    // not be replaced or resized afterwards.
    font->ttf_ = std::move(ttf);
    font->info_ = std::make_unique<Info>();
    if (!TableDirectoryFits(font->ttf_) ||
        stbtt_InitFont(&font->info_->font, font->ttf_.data(),
                       stbtt_GetFontOffsetForIndex(font->ttf_.data(), 0)) == 0)
        return Result<std::shared_ptr<Font>>::Failure("not a TrueType font");
    Status baked = font->Bake(settings);
    if (!baked) return Result<std::shared_ptr<Font>>::Failure(baked.error());
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    // A failed load is remembered too: later calls return the same null without another attempt or
    // log line.
    std::call_once(once, [] { font = LoadDefault(kDefaultPath); });
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    std::call_once(once, [] { font = LoadDefault(kDefaultBoldPath); });
    return font;
}

Status Font::Bake(const FontSettings& requested) {
    FontSettings s = requested;
    s.bakeSize = std::clamp(s.bakeSize, 8.0f, 256.0f);
    s.atlasWidth = std::clamp(s.atlasWidth, 64, 8192);
    s.padding = std::clamp(s.padding, 1, 16);
    settings_ = s;
    stbtt_fontinfo& info = info_->font;
    scale_ = stbtt_ScaleForMappingEmToPixels(&info, s.bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    // stb_truetype reports descent as negative below the baseline; the sign flips here, so -512
    // units at a scale of 1/32 become 16 pixels.
    descent_ = static_cast<float>(-descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;

    constexpr std::size_t kRangeCount = std::size(kRanges);
    std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
    std::vector<stbtt_pack_range> ranges(kRangeCount);
    for (std::size_t r = 0; r < kRangeCount; ++r) {
        const int count = static_cast<int>(kRanges[r].last - kRanges[r].first + 1);
        packed[r].assign(static_cast<std::size_t>(count), stbtt_packedchar{});
        // STBTT_POINT_SIZE makes the packer scale by the em square, as scale_ does; a plain size
        // would mean the ascent-to-descent height, and glyphs would not match the metrics and
        // kerning.
        ranges[r].font_size = STBTT_POINT_SIZE(s.bakeSize);
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
        ranges[r].array_of_unicode_codepoints = nullptr;
        ranges[r].num_chars = count;
        ranges[r].chardata_for_range = packed[r].data();
    }

    std::vector<std::uint8_t> pixels;
    int height = 0;
    bool fitted = false;
    // Tries 256, 512 and so on up to 8192 rows, starting each attempt from a cleared buffer. The
    // break below leaves before height doubles again, so height still matches pixels.
    for (height = 256; height <= 8192 && !fitted; height *= 2) {
        pixels.assign(static_cast<std::size_t>(s.atlasWidth) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pc;
        if (stbtt_PackBegin(&pc, pixels.data(), s.atlasWidth, height - kWhiteBlock, s.atlasWidth, s.padding,
                            nullptr) == 0)
            return Fail("font atlas allocation failed");
        stbtt_PackSetOversampling(&pc, 1, 1);
        fitted = stbtt_PackFontRanges(&pc, ttf_.data(), 0, ranges.data(), static_cast<int>(kRangeCount)) != 0;
        stbtt_PackEnd(&pc);
        if (fitted) break;
    }
    if (!fitted) return Fail("font atlas does not fit in 8192 rows");

    for (int y = height - kWhiteBlock; y < height; ++y)
        for (int x = 0; x < kWhiteBlock; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.atlasWidth) +
                   static_cast<std::size_t>(x)] = 255;
    const float w = static_cast<float>(s.atlasWidth), h = static_cast<float>(height);
    // Points at the middle of the 4x4 block, so that linear filtering at full size would read only
    // solid texels. In a 1024x256 atlas that is u = 2/1024 and v = 254/256.
    whiteU_ = (kWhiteBlock * 0.5f) / w;
    whiteV_ = (h - kWhiteBlock * 0.5f) / h;

    glyphs_.clear();
    asciiIndex_.fill(0);
    otherIndex_.clear();
    for (std::size_t r = 0; r < kRangeCount; ++r) {
        for (std::size_t i = 0; i < packed[r].size(); ++i) {
            const std::uint32_t cp = kRanges[r].first + static_cast<std::uint32_t>(i);
            const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            if (glyphIndex == 0) continue;  // not in this font: keep the fallback instead of a box
            const stbtt_packedchar& pc = packed[r][i];
            FontGlyph g;
            g.codepoint = cp;
            g.glyphIndex = glyphIndex;
            g.x0 = pc.xoff;
            g.y0 = pc.yoff;
            g.x1 = pc.xoff2;
            g.y1 = pc.yoff2;
            g.u0 = pc.x0 / w;
            g.v0 = pc.y0 / h;
            g.u1 = pc.x1 / w;
            g.v1 = pc.y1 / h;
            g.advance = pc.xadvance;
            glyphs_.push_back(g);
            // Taken after the push, so it is index + 1: the first glyph gets 1, and 0 stays free
            // to mean absent.
            const int slot = static_cast<int>(glyphs_.size());
            if (cp < 128)
                asciiIndex_[cp] = slot;
            else
                otherIndex_[cp] = slot;
        }
    }
    // Glyph returns a reference and needs something to refer to, so a font without '?' is refused.
    if (asciiIndex_['?'] == 0) return Fail("font has no '?' glyph");
    fallback_ = asciiIndex_['?'] - 1;
    atlas_ = Texture::Create(s.atlasWidth, height, TextureFormat::Alpha8, std::move(pixels));
    return Ok();
}

bool Font::HasGlyph(std::uint32_t cp) const {
    if (cp < 128) return asciiIndex_[cp] != 0;
    return otherIndex_.count(cp) != 0;
}

const FontGlyph& Font::Glyph(std::uint32_t cp) const {
    if (cp < 128) {
        const int slot = asciiIndex_[cp];
        return glyphs_[static_cast<std::size_t>(slot ? slot - 1 : fallback_)];
    }
    const auto it = otherIndex_.find(cp);
    return glyphs_[static_cast<std::size_t>(it != otherIndex_.end() ? it->second - 1 : fallback_)];
}

float Font::Kerning(const FontGlyph& left, const FontGlyph& right) const {
    // The key puts the left glyph in the high half and the right one in the low half, because
    // order matters: (5, 7) and (7, 5) are separate pairs.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left.glyphIndex)) << 32) |
        static_cast<std::uint32_t>(right.glyphIndex);
    const auto it = kerningCache_.find(key);
    if (it != kerningCache_.end()) return it->second;
    // GPOS pair lookups walk class tables; the cache makes repeated pairs a hash hit.
    const float k =
        static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, left.glyphIndex, right.glyphIndex)) *
        scale_;
    kerningCache_.emplace(key, k);
    return k;
}

}  // namespace Engine
