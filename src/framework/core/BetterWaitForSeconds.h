#pragma once

#include <cstddef>

#include "engine/routines/Waits.h"

namespace Zember::Ostrin {

/// Pooled waits for routines that wait often: a finished wait returns itself to its
/// pool, so a loop allocates nothing per wait. A wait must be yielded on once and not kept.
class BetterWaitForSeconds {
public:
    static constexpr int POOL_INITIAL_SIZE = 5;

    /// Ends once the game clock reaches `waitUntil`. The reading is kept in double
    /// precision: a float clock would round waits by whole frames after a few hours.
    class WaitForSeconds final : public Engine::IWait {
    public:
        double waitUntil = 0.0;  ///< Game clock reading (s) at which the wait ends.
        bool KeepWaiting() override;
    };
    /// The same on the real clock.
    class WaitForSecondsRealtime final : public Engine::IWait {
    public:
        double waitUntil = 0.0;  ///< Real clock reading (s) at which the wait ends.
        bool KeepWaiting() override;
    };

    static WaitForSeconds* Wait(float seconds);
    static WaitForSecondsRealtime* WaitRealtime(float seconds);
    static void Pool(WaitForSeconds* instance);
    static void Pool(WaitForSecondsRealtime* instance);

    /// Waits currently in each pool (for tests and diagnostics).
    static std::size_t PooledGameTimeWaits();
    static std::size_t PooledRealtimeWaits();
    /// Waits made in all (pooled or out), per kind.
    static std::size_t CreatedGameTimeWaits();
};

}  // namespace Zember::Ostrin
