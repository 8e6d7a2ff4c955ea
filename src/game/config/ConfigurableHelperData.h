#pragma once

namespace Halcyra::RemoteSet {

/// Utility helper economy. The station states copy the delays when they are built, so
/// only helpers of scenes built after an override see new delays.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableHelperData {
public:
    /// Movement speed given to a utility helper when it starts (units/s). [> 0]
    static inline float UtilityHelperSpeed = 3.5f;
    static inline float UtilityProductLoadDelay = 0.2f;  ///< (s). [>= 0]
    static inline float UtilityStateEnterDelay = 0.25f;  ///< (s). [>= 0]
};

}  // namespace Halcyra::RemoteSet
