#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::ElevatorSystem {

/// The volume inside a cabin: counts the guests and porters in it, so that the doors wait
/// for the last one. Uses the engine's trigger contacts directly (not the porter's zone
/// protocol): guests count too.
class ElevatorContactCountTrigger : public Engine::Component {
public:
    int contactCount = 0;  ///< Guests and porters inside. [>= 0 while contacts pair up]

    bool IsElevatorEmpty() const { return contactCount <= 0; }

    /// Whether `other` is counted: it belongs to a guest, or its physics body carries the
    /// porter's trigger handler.
    static bool Counts(Engine::Collider& other);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Halcyra::ElevatorSystem
