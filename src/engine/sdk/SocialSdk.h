#pragma once

#include <functional>

namespace Engine {

/// Stand-in for the social SDK: initialisation with a completion, and the app's activation.
class SocialSdk {
public:
    static bool IsInitialized();
    /// Initialises and calls `done` (at once in the stand-in).
    static void Init(const std::function<void()>& done);
    static void ActivateApp();
    static int activations();
    /// Whether the next initialisations succeed (tests).
    static void SetInitSucceeds(bool succeeds);
    static void Reset();
};

}  // namespace Engine
