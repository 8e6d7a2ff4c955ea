#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

namespace Engine {

class Font;
class World;

/// Text placed in the world: storey numbers on walls, room plates, prices over zones.
///
/// The text lies in its object's local XY plane, centred on the origin by the alignments,
/// and faces the object's forward: it reads correctly for a viewer on the forward side
/// (a sign on a wall with outward normal n uses `transform()->setForward(n)`). With
/// `faceCamera` it turns towards the camera instead. Drawn blended over the scene, depth
/// tested, with the same layer and activity rules as mesh renderers.
class WorldText : public Component {
public:
    WorldText() = default;
    WorldText(const WorldText& other);  ///< Copies the settings; not the list entry or cache.
    ~WorldText() override;

    std::string text;   ///< UTF-8; '\n' breaks lines.
    float size = 1.0f;  ///< Em size (world units, before the object's scale). [> 0]
    Color color = Color::White();
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float maxWidth = 0.0f;  ///< Wrap width (world units); 0 = no wrap. [>= 0]
    bool bold = false;      ///< Uses the bold default font (when `font` is null).
    bool faceCamera = false;
    std::shared_ptr<Font> font;  ///< Null: the default font.

    /// The font drawn with (the explicit one, else the default regular or bold).
    std::shared_ptr<Font> EffectiveFont() const;
    /// Layout in world units, redone only when text, size, font or alignment change.
    const TextLayout& Layout() const;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<WorldText*>& Enabled();
    World* world() const { return world_; }

private:
    void Unlist();
    World* world_ = nullptr;
    int listIndex_ = -1;

    struct CacheKey {
        std::string text;
        float size = -1;
        HorizontalAlignment alignment = HorizontalAlignment::Left;
        float maxWidth = -1;
        const Font* font = nullptr;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_;
    mutable TextLayout cache_;
};

}  // namespace Engine
