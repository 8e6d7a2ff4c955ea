#pragma once

namespace Halcyra::RemoteSet {

/// Room and product economy. Rooms and stations read these at the moment they pay or
/// process, so an override applies from then on.
class ConfigurableProductData {
public:
    static constexpr float kBuiltInRoomProcessTime = 10.0f;
    static constexpr float kBuiltInDayDuration = 1.5f;
    static constexpr float kBuiltInProductProcessTime = 1.0f;
    static constexpr int kBuiltInBaseRoomValue = 5;
    static constexpr int kBuiltInKingSuiteValue = 20;
    static constexpr int kBuiltInHoneyMoonSuiteValue = 40;
    static constexpr int kBuiltInProductValue = 1;
    static constexpr float kBuiltInSourceProduceInterval = 0.95f;

    static inline float RoomProcessTime = kBuiltInRoomProcessTime;  ///< Guests' stay in a room (s). [> 0]
    static inline float DayDuration = kBuiltInDayDuration;          ///< One paid day of a room (s). [> 0]
    /// Per bottle at a station (s). [>= 0]
    static inline float BottleProcessTime = kBuiltInProductProcessTime;
    static inline float StoneProcessTime =
        kBuiltInProductProcessTime;                                    ///< Per stone at a station (s). [>= 0]
    static inline float FoodProcessTime = kBuiltInProductProcessTime;  ///< Per food at a station (s). [>= 0]
    /// Per towel at a station (s). [>= 0]
    static inline float TowelProcessTime = kBuiltInProductProcessTime;
    /// Money per day of an ordinary room; raised by booking-price upgrades.
    static inline int BaseRoomValue = kBuiltInBaseRoomValue;
    /// Money per day of a king suite; raised by booking-price upgrades.
    static inline int KingSuiteValue = kBuiltInKingSuiteValue;
    /// Money per day of a honeymoon suite; raised by booking-price upgrades.
    static inline int HoneyMoonSuiteValue = kBuiltInHoneyMoonSuiteValue;
    static inline int BaseBottleValue = kBuiltInProductValue;  ///< Money per bottle used up.
    static inline int BaseStoneValue = kBuiltInProductValue;   ///< Money per stone used up.
    static inline int BaseFoodValue = kBuiltInProductValue;    ///< Money per food used up.
    static inline int BaseTowelValue = kBuiltInProductValue;   ///< Money per towel used up.
    /// Production interval of source stations (s), copied when a station is created. [> 0]
    static inline float SourceProduceInterval = kBuiltInSourceProduceInterval;

    /// Puts every built-in value back (tests and tools; the game never calls it).
    static void ResetToBuiltIn() {
        RoomProcessTime = kBuiltInRoomProcessTime;
        DayDuration = kBuiltInDayDuration;
        BottleProcessTime = StoneProcessTime = FoodProcessTime = TowelProcessTime =
            kBuiltInProductProcessTime;
        BaseRoomValue = kBuiltInBaseRoomValue;
        KingSuiteValue = kBuiltInKingSuiteValue;
        HoneyMoonSuiteValue = kBuiltInHoneyMoonSuiteValue;
        BaseBottleValue = BaseStoneValue = BaseFoodValue = BaseTowelValue = kBuiltInProductValue;
        SourceProduceInterval = kBuiltInSourceProduceInterval;
    }
};

}  // namespace Halcyra::RemoteSet
