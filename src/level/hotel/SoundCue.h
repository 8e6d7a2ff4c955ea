#pragma once

#include <cstddef>

namespace Halcyra::Level {

/// The game's sound effects, one per kind of moment.
enum class SoundCue {
    Pop,       ///< An item lands on the porter's stack.
    CoinTick,  ///< A money bundle reaches the balance, or a payment step leaves it.
    /// Something bought opens: a zone's last payment, a storey, an office level or a hire
    /// bought with money, the hotel's new name kept after its video.
    PurchaseChime,
    ConfettiSparkle,  ///< A confetti burst.
    DoorSwing,        ///< A room door swings open.
    ElevatorDing,     ///< The cabin arrives at the chosen storey.
    VideoGranted,     ///< A rewarded video was watched to its end.
    NoAdsThanks,      ///< The no-ads purchase went through.
};

inline constexpr std::size_t kSoundCueCount = 8;

/// The cue's clip name ("pop", "coin", …), as recordings and the script fields show it.
constexpr const char* SoundCueName(SoundCue cue) {
    switch (cue) {
        case SoundCue::Pop:
            return "pop";
        case SoundCue::CoinTick:
            return "coin";
        case SoundCue::PurchaseChime:
            return "chime";
        case SoundCue::ConfettiSparkle:
            return "sparkle";
        case SoundCue::DoorSwing:
            return "door";
        case SoundCue::ElevatorDing:
            return "ding";
        case SoundCue::VideoGranted:
            return "reward";
        case SoundCue::NoAdsThanks:
            return "thanks";
    }
    return "";
}

}  // namespace Halcyra::Level
