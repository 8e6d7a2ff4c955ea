#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

/// Surface look shared by many renderers. Renderers hold it by handle (a shared pointer),
/// so swapping a thing to a grey material and back is a pointer exchange, and changing a
/// shared material's colour changes every renderer that uses it.
///
/// Colours are display values: they reach the screen as given, without gamma conversion,
/// so an unlit white (1, 1, 1) is exactly white in a screenshot.
struct Material {
    std::string name;
    Color baseColor = Color::White();  ///< Albedo; alpha < 1 draws blended (after opaque things).
    Color emission = Color::Clear();   ///< Added after lighting (rgb used; a ignored). [0, 1] each
    bool unlit = false;                ///< Shown at baseColor regardless of light (signs, markers).

    static std::shared_ptr<Material> Create(std::string name, Color baseColor, bool unlit = false) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->baseColor = baseColor;
        m->unlit = unlit;
        return m;
    }
};

using MaterialHandle = std::shared_ptr<Material>;

}  // namespace Engine
