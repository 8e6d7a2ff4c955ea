#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

/// Reports raw touches on an element: down when a touch lands on it, up when that touch
/// lifts (wherever it is then), click when it lifts over the element again. The tap-to-start
/// overlay uses the down event.
class PointerEventTrigger : public Component {
public:
    UIEvent<const PointerEvent&> onPointerDown;
    UIEvent<const PointerEvent&> onPointerUp;
    UIEvent<const PointerEvent&> onPointerClick;
};

}  // namespace Engine
