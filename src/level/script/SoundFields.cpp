/*
 * Registers the sound values a script can read: a switcher's isOn state and a group of virtual
 * fields under "Sound". The readers ask the settings, the audio output or the current world's
 * SoundCues object when they are called, so no value is fixed at registration. Without a SoundCues
 * object the counters read 0 and the last cue reads as an empty string.
 */
#include <string>

#include "engine/audio/Audio.h"
#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ToggleSwitcher.h"
#include "level/hotel/SoundCues.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

// The sound switch, where sound goes and what played (in all and per cue); the settings
// switches' state.
void RegisterSoundFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    Inspector::Register<UI::ToggleSwitcher>("isOn",
                                            [](const UI::ToggleSwitcher& t) { return InspectValue(t.isOn); });
    Inspector::RegisterVirtual("Sound", "enabled",
                               [] { return InspectValue(UI::SettingsUI::IsSoundEnable()); });
    Inspector::RegisterVirtual("Sound", "output",
                               [] { return InspectValue(std::string(Engine::Audio::output().name())); });
    // The search is repeated on every read, so no pointer is kept to an object of a world that has
    // since been replaced.
    const auto cues = [] { return Engine::World::Current().FindFirstObjectByType<SoundCues>(); };
    Inspector::RegisterVirtual("Sound", "played", [cues] {
        const SoundCues* c = cues();
        return InspectValue(c ? c->played() : 0);
    });
    Inspector::RegisterVirtual("Sound", "silenced", [cues] {
        const SoundCues* c = cues();
        return InspectValue(c ? c->silenced() : 0);
    });
    Inspector::RegisterVirtual("Sound", "last", [cues] {
        const SoundCues* c = cues();
        return InspectValue(c ? c->last() : std::string());
    });
    // One counter per cue, under the cue's own name; the cue is captured by value because the
    // readers outlive the loop.
    for (std::size_t i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        Inspector::RegisterVirtual("Sound", SoundCueName(cue), [cues, cue] {
            const SoundCues* c = cues();
            return InspectValue(c ? c->played(cue) : 0);
        });
    }
}

}  // namespace Halcyra::Level::Script
