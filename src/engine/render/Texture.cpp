/*
 * Keeps an image's pixel buffer exactly as long as its size and format require, and counts
 * replacements so that a stale copy can be noticed.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/log/Log.h"

namespace Engine {
namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<std::uint64_t> g_nextTextureId{1};

std::size_t ExpectedBytes(int w, int h, TextureFormat f) {
    const std::size_t bpp = f == TextureFormat::Alpha8 ? 1 : 4;
    return static_cast<std::size_t>(w < 0 ? 0 : w) * static_cast<std::size_t>(h < 0 ? 0 : h) * bpp;
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : id_(g_nextTextureId++),
      width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      format_(format),
      pixels_(std::move(pixels)) {
    // A short buffer would make the upload read past its end; pad it with transparent.
    const std::size_t need = ExpectedBytes(width_, height_, format_);
    if (pixels_.size() != need) {
        // An empty buffer is accepted silently as a request for a zero-filled image.
        if (!pixels_.empty()) Log::Warning("Texture pixel data does not match its size");
        pixels_.resize(need, 0);
    }
}

void Texture::SetPixels(std::vector<std::uint8_t> pixels) {
    const std::size_t need = ExpectedBytes(width_, height_, format_);
    if (pixels.size() != need) {
        Log::Warning("Texture pixel data does not match its size");
        pixels.resize(need, 0);
    }
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace Engine
