/*
 * Reads, writes and samples 8-bit RGBA pictures through stb_image and stb_image_write, whose code
 * is compiled in here as static functions. Load asks for four channels whatever the file holds,
 * which is the layout At and SavePng rely on.
 */
#include "engine/render/Image.h"

#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace Engine {

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    if (i + 3 >= rgba.size()) return {};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Color Image::ColorAt(int x, int y) const {
    const Pixel p = At(x, y);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Status Image::SavePng(const std::filesystem::path& path) const {
    // stb_image_write gets no buffer length, so a buffer shorter than the stated size must be
    // refused before the call.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Fail("empty image, nothing to write to " + path.string());
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return Fail("cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    const int ok = stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4);
    if (ok == 0) return Fail("cannot write PNG " + path.string());
    return Ok();
}

Result<Image> Image::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (data == nullptr)
        return Result<Image>::Failure("cannot read image " + path.string() + ": " + stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    // The size uses 4, not `channels`, which receives the file's own channel count.
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace Engine
