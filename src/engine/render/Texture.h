#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

enum class TextureFormat {
    Alpha8,  ///< One byte per pixel, used as coverage (font atlases): drawn as tint × (1, 1, 1, a).
    Rgba8,   ///< Four bytes per pixel, straight alpha: drawn as tint × texel.
};

/// An image the GPU may draw, kept on the CPU side; the GL backend uploads it on first use
/// and again whenever `version` changes, and frees its copy when the last handle goes.
class Texture {
public:
    Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels);
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                           std::vector<std::uint8_t> pixels) {
        return std::make_shared<Texture>(width, height, format, std::move(pixels));
    }

    /// Unique per texture in the process, never reused. [>= 1]
    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    /// Rows top to bottom; width × height × (1 or 4) bytes.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Replaces the pixels (same size and format) and bumps the version.
    void SetPixels(std::vector<std::uint8_t> pixels);
    std::uint64_t version() const { return version_; }

    bool linearFilter = true;  ///< Bilinear sampling; false keeps pixel art crisp.
    bool mipmaps = true;       ///< Mipmaps for minified use (world-space text far away).

private:
    std::uint64_t id_;
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
