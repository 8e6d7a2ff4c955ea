/*
 * Runs the kFieldAreas functions in order, once per process, even when several threads call it.
 */
#include "level/script/GameFields.h"

#include <mutex>

#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterGameFields() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (void (*registerArea)() : kFieldAreas) registerArea();
    });
}

}  // namespace Halcyra::Level::Script
