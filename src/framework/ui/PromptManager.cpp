/*
 * Switches the shared prompt flag and notifies listeners, even if the flag already had that value.
 */
#include "framework/ui/PromptManager.h"

namespace Zember::Ostrin::UI {

void PromptManager::OpenPrompt() {
    IsPromptOpen = true;
    OnPromptOpen.Invoke();
}

void PromptManager::ClosePrompt() {
    IsPromptOpen = false;
    OnPromptClose.Invoke();
}

}  // namespace Zember::Ostrin::UI
