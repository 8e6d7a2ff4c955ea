#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Clips the element's children to its rectangle, for drawing and for touches alike (a row
/// scrolled out of view cannot be tapped).
class RectMask : public Component {};

}  // namespace Engine
