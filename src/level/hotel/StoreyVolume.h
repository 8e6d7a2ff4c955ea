#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// The storey the porter is on, told by the floor trigger volumes: entering storey N's volume
/// makes N current and switches the main camera to storey N's layers (StoreyCullingMask).
/// A stand-in until the floor manager takes this over; it reads the porter as the object
/// tagged or named "Player" (or the body it belongs to).
class StoreyVolume : public Engine::Component {
public:
    int storey = 0;  ///< The storey this volume covers. [0, 25]

    /// The storey last entered in the current hotel scene; 0 when it is built.
    static int CurrentStorey();
    /// Makes `storey` current and shows its layers on the main camera.
    static void Enter(int storey);
    /// Back to storey 0 (a new hotel scene).
    static void Reset();

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Halcyra::Level
