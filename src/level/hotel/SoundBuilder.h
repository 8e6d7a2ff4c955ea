#pragma once

namespace Engine {
class GameObject;
}

namespace Halcyra::Level {

class SoundCues;

/// The hotel's sound effects: a "Sound Cues" object with SoundCues, watching `porter`'s
/// carry stack. Built after every builder whose objects it listens to (the zones, the
/// storeys' build panel, the porter's stack).
SoundCues& BuildSoundCues(Engine::GameObject& porter);

}  // namespace Halcyra::Level
