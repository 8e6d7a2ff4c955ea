#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::SaveLoadSystem::SaveLoadCore {

/// The scene's set-up component; hosts the game reset for a reset button or a tool.
class SetupManager : public Engine::Component {
public:
    /// Deletes the save files, then erases the whole preference store (and commits the
    /// erase), so that the next start behaves as a first start. The scene's save manager,
    /// if any, stops saving, since its savables would otherwise write the old state back.
    /// A failed file deletion is logged; the store is erased all the same.
    void ResetGame();
};

}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
