#pragma once

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace Zember::Ostrin::UI {

/// Tells interested panels when a full-screen prompt (floor building, an office panel)
/// opens or closes, so that the room-number strip can slide out of its way.
class PromptManager : public Singleton<PromptManager> {
public:
    /// True while a full-screen prompt is open.
    bool IsPromptOpen = false;
    Engine::Event<> OnPromptOpen;   ///< Raised after IsPromptOpen became true.
    Engine::Event<> OnPromptClose;  ///< Raised after IsPromptOpen became false.

    /// Sets IsPromptOpen and raises OnPromptOpen (the opening panel calls it).
    void OpenPrompt();
    /// Clears IsPromptOpen and raises OnPromptClose (the closing panel calls it).
    void ClosePrompt();
};

}  // namespace Zember::Ostrin::UI
