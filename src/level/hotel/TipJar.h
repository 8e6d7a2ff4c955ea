#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Halcyra::GamePlay {
class MoneyDropZone;
}
namespace Halcyra::GamePlay::FloorSystem {
class Floor;
}

namespace Halcyra::Level {

/// Guests' tips on a money pile, until rooms pay for their stays: the pile is seeded with
/// `seedBundles` at a fresh start (the first start of an installation) and then gets
/// `tipValue` every `tipInterval` seconds of game time while it holds fewer than `tipUpTo`
/// bundles; the clock stands still while the pile is that full.
class TipJar : public Engine::Component {
public:
    Engine::Handle<GamePlay::MoneyDropZone> pile;
    Engine::Handle<GamePlay::FloorSystem::Floor> floor;  ///< Books the money; may be empty.
    int layer = 0;                                       ///< Scene layer of its bundles.
    int seedBundles = 0;                                 ///< [0, 60]
    int seedValue = 10;                                  ///< [>= 0]
    int tipValue = 0;                                    ///< 0: no tips. [>= 0]
    float tipInterval = 2.0f;                            ///< (s) [> 0]
    int tipUpTo = 20;                                    ///< [1, 60]

    /// Notes whether this is a fresh start, before the game controller marks it started.
    void Awake() override;
    void Start() override;
    void Update() override;

    float Elapsed() const { return elapsed_; }

private:
    int Count() const;

    bool freshStart_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace Halcyra::Level
