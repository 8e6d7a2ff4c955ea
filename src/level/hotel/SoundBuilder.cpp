/*
 * Creates the object that plays the sound cues and hands it the carry stack found under the
 * porter, which its Start and LateUpdate read.
 */
#include "level/hotel/SoundBuilder.h"

#include "engine/scene/GameObject.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "level/hotel/SoundCues.h"

namespace Halcyra::Level {

SoundCues& BuildSoundCues(Engine::GameObject& porter) {
    auto* cues = Engine::GameObject::Create("Sound Cues")->AddComponent<SoundCues>();
    cues->porterStack = porter.GetComponentInChildren<GamePlay::LimitedMultiTypeStack>(true);
    return *cues;
}

}  // namespace Halcyra::Level
