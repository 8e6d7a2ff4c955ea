/*
 * Holds the stb-based loading and saving of RGBA8 pictures, plus bounds-checked pixel reads. Load
 * and SavePng both copy or hand on stb's buffer and then free it, so no stb memory outlives a
 * call.
 */
#include "engine/render/Image.h"

#include <string_view>
#include <system_error>

#include "engine/core/ReplaceFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace Engine {

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes per pixel, row by row: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    // Widening first avoids int overflow.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    // The size fields and the vector can be set independently, so the buffer may be shorter than
    // they promise.
    if (i + 3 >= rgba.size()) return {};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Color Image::ColorAt(int x, int y) const {
    const Pixel p = At(x, y);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Status Image::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Fail("empty image, nothing to write to " + path.string());
    // Encoded in memory, then written whole: stb's own file writer checks no write and no close.
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    if (png == nullptr || size <= 0) {
        STBIW_FREE(png);
        return Fail("cannot encode PNG " + path.string());
    }
    const Status written = ReplaceFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)));
    // Freed only after the write, because the string_view merely points into this buffer.
    STBIW_FREE(png);
    return written;
}

Result<Image> Image::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; channels receives the file's
    // own count.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (data == nullptr)
        return Result<Image>::Failure("cannot read image " + path.string() + ": " + stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace Engine
