#pragma once

namespace Halcyra::RemoteSet {

/// Room and product economy. Rooms and stations read these at the moment they pay or
/// process, so an override applies from then on.
/// Each field's initialiser is its built-in value; its line in EconomyTable.cpp gives
/// its remote key, unit and remote default.
class ConfigurableProductData {
public:
    static inline float RoomProcessTime = 10.0f;  ///< Guests' stay in a room (s). [> 0]
    static inline float DayDuration = 1.5f;       ///< One paid day of a room (s). [> 0]
    /// Per bottle at a station (s). [>= 0]
    static inline float BottleProcessTime = 1.0f;
    static inline float StoneProcessTime = 1.0f;  ///< Per stone at a station (s). [>= 0]
    static inline float FoodProcessTime = 1.0f;   ///< Per food at a station (s). [>= 0]
    /// Per towel at a station (s). [>= 0]
    static inline float TowelProcessTime = 1.0f;
    /// Money per day of an ordinary room; raised by booking-price upgrades.
    static inline int BaseRoomValue = 5;
    /// Money per day of a king suite; raised by booking-price upgrades.
    static inline int KingSuiteValue = 20;
    /// Money per day of a honeymoon suite; raised by booking-price upgrades.
    static inline int HoneyMoonSuiteValue = 40;
    static inline int BaseBottleValue = 1;  ///< Money per bottle used up.
    static inline int BaseStoneValue = 1;   ///< Money per stone used up.
    static inline int BaseFoodValue = 1;    ///< Money per food used up.
    static inline int BaseTowelValue = 1;   ///< Money per towel used up.
    /// Production interval of source stations (s), copied when a station is created. [> 0]
    static inline float SourceProduceInterval = 0.95f;
};

}  // namespace Halcyra::RemoteSet
