#include "engine/prefs/PlayerPrefs.h"

#include <memory>

namespace Engine {

void PlayerPrefs::Install(PreferenceStore* store) {
    installed_ = store;
}

void PlayerPrefs::Uninstall() {
    installed_ = nullptr;
}

PreferenceStore& PlayerPrefs::Fallback() {
    // Never destroyed: game objects with static lifetime may still read preferences during exit.
    static PreferenceStore* const fallback = PreferenceStore::OpenInMemory().release();
    return *fallback;
}

}  // namespace Engine
