#pragma once

namespace Halcyra::RemoteSet {

/// Utility helper economy. The station states copy the delays when they are built, so
/// only helpers of scenes built after an override see new delays.
class ConfigurableHelperData {
public:
    static constexpr float kBuiltInUtilityHelperSpeed = 3.5f;
    static constexpr float kBuiltInUtilityProductLoadDelay = 0.2f;
    static constexpr float kBuiltInUtilityStateEnterDelay = 0.25f;

    /// Movement speed given to a utility helper when it starts (units/s). [> 0]
    static inline float UtilityHelperSpeed = kBuiltInUtilityHelperSpeed;
    static inline float UtilityProductLoadDelay = kBuiltInUtilityProductLoadDelay;  ///< (s). [>= 0]
    static inline float UtilityStateEnterDelay = kBuiltInUtilityStateEnterDelay;    ///< (s). [>= 0]

    /// Puts every built-in value back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        UtilityHelperSpeed = kBuiltInUtilityHelperSpeed;
        UtilityProductLoadDelay = kBuiltInUtilityProductLoadDelay;
        UtilityStateEnterDelay = kBuiltInUtilityStateEnterDelay;
    }
};

}  // namespace Halcyra::RemoteSet
