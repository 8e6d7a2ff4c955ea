#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class WorldText;
}

namespace Halcyra::GamePlay::HotelManagement {

/// Lays the text of the WorldText on its object along an arch, one glyph per child, each
/// turned to follow the curve. The source text itself is not drawn.
class CurvedText : public Engine::Component {
public:
    float radius = 6.0f;          ///< Of the arch, centre below the text (world units). [> 0]
    float letterSpacing = 0.05f;  ///< Between two glyphs (world units). [>= 0]

    /// Lays the current text out again.
    void Refresh();
    /// The glyphs shown, in reading order (tests and scripts).
    std::vector<Engine::WorldText*> Glyphs() const;
    /// The text of the glyphs, joined.
    std::string ShownText() const;

private:
    std::vector<Engine::Handle<Engine::WorldText>> glyphs_;
    std::size_t shown_ = 0;
};

}  // namespace Halcyra::GamePlay::HotelManagement
