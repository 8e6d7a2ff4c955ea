#pragma once

// Hands the interface's draw list to the renderer's 2D canvas.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/TextMeasurer.h"

namespace Engine {

class Canvas2D;
class Font;
class Texture;
struct UIDrawList;

/// Where the adapter finds the textures and fonts that draw commands name.
struct UIDrawResources {
    /// Texture by name; unset, or null for a name: the image is drawn as its colour.
    std::function<std::shared_ptr<const Texture>(std::string_view name)> texture;
    /// Font by name ("" for the default); unset: Font::Default(). Text without a font is skipped.
    std::function<std::shared_ptr<const Font>(std::string_view name)> font;
};

/// Draws `list` on `canvas`, which must have been begun at the screen's size in pixels
/// (Canvas2D::Begin(Screen::width(), Screen::height())): the list's y-up pixels are flipped to
/// the canvas's y-down ones. Clipped commands are drawn inside a pushed clip. Rounded
/// rectangles take their top-left colour (the canvas has no rounded gradient); radial fills
/// become triangle fans.
void SubmitToCanvas2D(const UIDrawList& list, Canvas2D& canvas, const UIDrawResources& resources = {});

/// Exact text metrics from a renderer font, for layout and auto-size
/// (UIEventSystem::SetTextMeasurer).
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<const Font> font) : font_(std::move(font)) {}
    float Advance(std::string_view text, float fontSize) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;

private:
    std::shared_ptr<const Font> font_;
};

}  // namespace Engine
