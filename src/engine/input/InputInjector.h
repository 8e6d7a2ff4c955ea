#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class Input;

/// Touches for headless runs, scripts and tests: each call queues one raw event that the
/// world delivers at its next Input phase, exactly as a platform backend's would be.
class InputInjector {
public:
    /// Feeds `input`, which must outlive the injector.
    explicit InputInjector(Input& input) : input_(input) {}
    /// Feeds the input of World::Current().
    InputInjector();

    void TouchDown(int pointerId, Vector2 position);  ///< position in px, y up
    void TouchMove(int pointerId, Vector2 position);
    void TouchUp(int pointerId, Vector2 position);

private:
    Input& input_;
};

}  // namespace Engine
