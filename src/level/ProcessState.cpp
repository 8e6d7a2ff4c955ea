#include "level/ProcessState.h"

#include "game/ProcessState.h"
#include "level/hotel/ConfettiBurst.h"
#include "level/hotel/GuestGroupLook.h"
#include "level/hotel/HotelLevel.h"

namespace Halcyra::Level {

void ResetProcessState() {
    Halcyra::ResetProcessState();
    HotelLevel::Use(nullptr);  // the next reader loads the shipped level file again
    GuestGroupLook::ResetProcessState();
    ConfettiBurst::OnBurst.Clear();
}

}  // namespace Halcyra::Level
