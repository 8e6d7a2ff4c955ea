#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/scene/FramePhase.h"

namespace Engine {

/// Every per-frame system a world can run, listed once and in running order: phase by phase,
/// and inside a phase from top to bottom. A world holds at most one system per slot and
/// destroys them with itself.
///
/// Engine modules fill their own slot on first use (`World::System<T>()`). The slots marked
/// "installed by the level" belong to process-wide services whose wiring the level owns; the
/// level fills them with `World::InstallSystem(slot, step)`, so their place in the frame is
/// declared here without the engine knowing who fills them. A new system is a new line here.
enum class SystemSlot : unsigned char {
    RemoteConfigPoll,  ///< Input, installed by the level: delivers a finished remote fetch.
    AdNetwork,         ///< Input, installed by the level: the ad network's clock and its events.
    PurchaseService,   ///< Input, installed by the level: the purchase service's clock and its callbacks.
    PointerInput,      ///< Input: the frame's pointer events (engine/input).
    UIEvents,          ///< Input, after the pointer events it listens to: queued text and keys (engine/ui).
    Navigation,        ///< Physics: mesh swap, crowd, agent transforms (engine/navigation).
    Physics,           ///< Physics, after the agents moved: the step and its trigger contacts.
    Tweens,            ///< Tweens: the tween manager (engine/tween).
    PreferencesEndFrame,  ///< PostLateUpdate, installed by the level: the preference store's hand-over.
};

struct SystemSlotInfo {
    SystemSlot slot;
    FramePhase phase;
    std::string_view name;
};

/// The phase of every slot, indexed by slot. Nothing runs in FramePhase::Render yet: the app
/// draws after World::Step.
inline constexpr std::array kSystemSlots{
    SystemSlotInfo{SystemSlot::RemoteConfigPoll, FramePhase::Input, "RemoteConfigPoll"},
    SystemSlotInfo{SystemSlot::AdNetwork, FramePhase::Input, "AdNetwork"},
    SystemSlotInfo{SystemSlot::PurchaseService, FramePhase::Input, "PurchaseService"},
    SystemSlotInfo{SystemSlot::PointerInput, FramePhase::Input, "PointerInput"},
    SystemSlotInfo{SystemSlot::UIEvents, FramePhase::Input, "UIEvents"},
    SystemSlotInfo{SystemSlot::Navigation, FramePhase::Physics, "Navigation"},
    SystemSlotInfo{SystemSlot::Physics, FramePhase::Physics, "Physics"},
    SystemSlotInfo{SystemSlot::Tweens, FramePhase::Tweens, "Tweens"},
    SystemSlotInfo{SystemSlot::PreferencesEndFrame, FramePhase::PostLateUpdate, "PreferencesEndFrame"},
};

inline constexpr std::size_t kSystemSlotCount = kSystemSlots.size();

constexpr const SystemSlotInfo& InfoOf(SystemSlot slot) {
    return kSystemSlots[static_cast<std::size_t>(slot)];
}

namespace Detail {
constexpr bool SlotTableIsOrdered() {
    for (std::size_t i = 0; i < kSystemSlotCount; ++i) {
        if (static_cast<std::size_t>(kSystemSlots[i].slot) != i) return false;
        if (i > 0 && kSystemSlots[i].phase < kSystemSlots[i - 1].phase) return false;
    }
    return true;
}
}  // namespace Detail
// The walk of one phase is a contiguous run of slots; a line out of place would split it.
static_assert(Detail::SlotTableIsOrdered(),
              "kSystemSlots must follow SystemSlot and keep each phase together");

}  // namespace Engine
