/*
 * Turns an image element into at most one draw command. Corner colours are settled first, so a
 * fully transparent image can stop early; the fill then cuts rectangle, texture part and colours
 * together, and the sprite or corner radius picks the command type last.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UILayout.h"

namespace Engine {

void UIImage::setFillAmount(float amount) {
    // NaN is caught first because clamp would let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UIImage::AppendDrawCommands(UIDrawContext& context) const {
    const Color base = TakeDrawColor();
    UIDrawCommand cmd;
    const UIRect r = context.mapping.ToScreen(context.frame.CanvasRect());
    cmd.rect = {r.x, r.y, r.width, r.height};
    if (cornerColors) {
        const ImageCornerColors& c = *cornerColors;
        cmd.colors = {Multiply(base, c.bottomLeft), Multiply(base, c.bottomRight), Multiply(base, c.topRight),
                      Multiply(base, c.topLeft)};
    } else {
        cmd.colors = UICornerColors::Uniform(base);
    }
    if (cmd.colors.bottomLeft.a <= 0 && cmd.colors.bottomRight.a <= 0 && cmd.colors.topRight.a <= 0 &&
        cmd.colors.topLeft.a <= 0)
        return;  // invisible hit areas cost the renderer nothing

    if (type == ImageType::Filled) {
        const float t = fillAmount_;
        if (t <= 0.0f) return;
        UICornerColors& k = cmd.colors;
        if (fillMethod == FillMethod::Horizontal && t < 1.0f) {
            // Cut the rectangle and the texture alike; corner colours at the cut are
            // interpolated so the gradient stays where it is on the full bar.
            if (fillOrigin == FillOrigin::Right) {
                // Uses the full width, so it must come before the width is scaled below. At t =
                // 0.25, x 100 and width 200 become x 250 and width 50, showing the texture from
                // 0.75 to 1.
                cmd.rect.x += cmd.rect.width * (1 - t);
                cmd.uv.x = 1 - t;
                // The new left edge lies a fraction t of the way from the right edge to the old
                // left one.
                k.bottomLeft = Color::Lerp(k.bottomRight, k.bottomLeft, t);
                k.topLeft = Color::Lerp(k.topRight, k.topLeft, t);
            } else {
                k.bottomRight = Color::Lerp(k.bottomLeft, k.bottomRight, t);
                k.topRight = Color::Lerp(k.topLeft, k.topRight, t);
            }
            cmd.rect.width *= t;
            cmd.uv.width = t;
        } else if (fillMethod == FillMethod::Vertical && t < 1.0f) {
            if (fillOrigin == FillOrigin::Top) {
                // The top edge stays put and the bottom rises, again from the uncut height.
                cmd.rect.y += cmd.rect.height * (1 - t);
                cmd.uv.y = 1 - t;
                k.bottomLeft = Color::Lerp(k.topLeft, k.bottomLeft, t);
                k.bottomRight = Color::Lerp(k.topRight, k.bottomRight, t);
            } else {
                k.topLeft = Color::Lerp(k.bottomLeft, k.topLeft, t);
                k.topRight = Color::Lerp(k.bottomRight, k.topRight, t);
            }
            cmd.rect.height *= t;
            cmd.uv.height = t;
        } else if (fillMethod == FillMethod::Radial360) {
            // The rectangle and uv stay whole here.
            cmd.radialFill = t;
            cmd.radialOrigin = std::clamp(fillOrigin, 0, 3);
            cmd.radialClockwise = fillClockwise;
        }
    }

    // A sprite wins over a corner radius; with neither, the command stays a plain Rect.
    if (!sprite.empty()) {
        cmd.type = UIDrawCommandType::Image;
        cmd.texture = sprite;
    } else if (cornerRadius > 0) {
        cmd.type = UIDrawCommandType::RoundedRect;
        // Converts the radius to pixels by the smaller axis scale, ignoring mirroring: 8 with
        // factor 2 and scale (1, -0.5) gives 8 px.
        cmd.cornerRadius = cornerRadius * context.mapping.factor *
                           std::min(std::fabs(context.frame.scale.x), std::fabs(context.frame.scale.y));
    }
    cmd.clipped = context.clipped;
    cmd.clip = context.clip;
    cmd.sourceId = context.sourceId;
    context.list.commands.push_back(std::move(cmd));
}

}  // namespace Engine
