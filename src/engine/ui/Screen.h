#pragma once

namespace Engine {

/// Size of the drawing surface in pixels. The window backend writes it on every resize; a
/// headless run keeps the default or sets its own, so layout and hit tests behave the same
/// with and without a window.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 1170;

    static int width();   ///< (px) [>= 1]
    static int height();  ///< (px) [>= 1]
    /// Sizes below 1 are raised to 1, so that scale factors never divide by zero.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace Engine
