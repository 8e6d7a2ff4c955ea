#pragma once

#include "engine/core/Event.h"

namespace Engine {

/// Progress of a background scene load or unload. A load's progress stops at 0.9 while
/// `allowSceneActivation` is false; once allowed, the scene activates in the next frame
/// and the operation is done.
class AsyncOperation {
public:
    float progress() const { return progress_; }  ///< [0, 1]
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace Engine
