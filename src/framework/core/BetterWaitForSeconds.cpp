/*
 * Hands out reusable wait objects for routines, with one pool per clock. Wait and WaitRealtime
 * take an object and stamp its end time; KeepWaiting puts it back in the pool on the check that
 * finds the time reached. The pools are shared by the whole program.
 */
#include "framework/core/BetterWaitForSeconds.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/time/Time.h"

namespace Zember::Ostrin {
namespace {

template <class W>
struct PoolOf {
    // Holding the waits through unique_ptr keeps their addresses stable when this vector grows, so
    // the raw pointers in free and in routines stay valid.
    std::vector<std::unique_ptr<W>> all;  ///< Owns every wait ever made; they live for the run.
    std::vector<W*> free;

    PoolOf() {
        free.reserve(BetterWaitForSeconds::POOL_INITIAL_SIZE);
        for (int i = 0; i < BetterWaitForSeconds::POOL_INITIAL_SIZE; ++i) free.push_back(Make());
    }
    W* Make() {
        all.push_back(std::make_unique<W>());
        return all.back().get();
    }
    W* Take() {
        // An empty pool grows by one: a sixth wait in use at once is newly made and later joins
        // the free list.
        if (free.empty()) return Make();
        W* w = free.back();
        free.pop_back();
        return w;
    }
};

PoolOf<BetterWaitForSeconds::WaitForSeconds>& GamePool() {
    // Built on first use, so the initial waits are made only when this clock's pool is first
    // needed.
    static PoolOf<BetterWaitForSeconds::WaitForSeconds> pool;
    return pool;
}
PoolOf<BetterWaitForSeconds::WaitForSecondsRealtime>& RealPool() {
    static PoolOf<BetterWaitForSeconds::WaitForSecondsRealtime> pool;
    return pool;
}

}  // namespace

bool BetterWaitForSeconds::WaitForSeconds::KeepWaiting() {
    if (Engine::Time::time() < waitUntil) return true;
    // From here the next Wait call may hand out this same object with a new end time, so the
    // caller must not poll it again.
    Pool(this);
    return false;
}

bool BetterWaitForSeconds::WaitForSecondsRealtime::KeepWaiting() {
    if (Engine::Time::realtimeSinceStartup() < waitUntil) return true;
    Pool(this);
    return false;
}

BetterWaitForSeconds::WaitForSeconds* BetterWaitForSeconds::Wait(float seconds) {
    WaitForSeconds* w = GamePool().Take();
    // Zero or negative seconds give an end time already reached, so the first check ends the wait.
    w->waitUntil = Engine::Time::time() + static_cast<double>(seconds);
    return w;
}

BetterWaitForSeconds::WaitForSecondsRealtime* BetterWaitForSeconds::WaitRealtime(float seconds) {
    WaitForSecondsRealtime* w = RealPool().Take();
    w->waitUntil = Engine::Time::realtimeSinceStartup() + static_cast<double>(seconds);
    return w;
}

void BetterWaitForSeconds::Pool(WaitForSeconds* instance) {
    // Duplicates are not detected: an instance pooled twice would be given to two callers.
    if (instance) GamePool().free.push_back(instance);
}
void BetterWaitForSeconds::Pool(WaitForSecondsRealtime* instance) {
    if (instance) RealPool().free.push_back(instance);
}

std::size_t BetterWaitForSeconds::PooledGameTimeWaits() {
    return GamePool().free.size();
}
std::size_t BetterWaitForSeconds::PooledRealtimeWaits() {
    return RealPool().free.size();
}
std::size_t BetterWaitForSeconds::CreatedGameTimeWaits() {
    return GamePool().all.size();
}

}  // namespace Zember::Ostrin
