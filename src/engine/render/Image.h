#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Color.h"

namespace Engine {

/// An RGBA8 picture on the CPU, rows top to bottom (screenshots, loaded icons).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes.

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    /// Pixel at column x, row y from the top; transparent black outside the picture.
    Pixel At(int x, int y) const;
    /// As a colour with channels in [0, 1].
    Color ColorAt(int x, int y) const;

    /// Writes a PNG whole or not at all (see ReplaceFile: the folder must exist, the path must be a
    /// regular file or absent). Fails on an empty image or a failed write.
    Status SavePng(const std::filesystem::path& path) const;
    /// Reads a PNG, JPEG, BMP or TGA file as RGBA8.
    static Result<Image> Load(const std::filesystem::path& path);
};

}  // namespace Engine
