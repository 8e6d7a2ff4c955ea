#pragma once

namespace Engine {

/// Where a world system runs inside one frame (see World::Step and docs/ARCHITECTURE.md).
enum class FramePhase { Input, Physics, Tweens, PostLateUpdate, Render };

}  // namespace Engine
