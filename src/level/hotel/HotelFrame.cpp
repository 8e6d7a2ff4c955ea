/*
 * Lookups over the built frame that answer null or leave an entry out where something is absent.
 */
#include "level/hotel/HotelFrame.h"

#include "game/floors/Floor.h"

namespace Halcyra::Level {

const HotelFrame::Candidate* HotelFrame::Storey::CandidateOf(GamePlay::FloorSystem::FloorType type) const {
    for (const Candidate& c : candidates)
        if (c.type == type) return &c;
    return nullptr;
}

std::vector<GamePlay::FloorSystem::Floor*> HotelFrame::Storey::Floors() const {
    std::vector<GamePlay::FloorSystem::Floor*> floors;
    // The root's floor comes first, then the candidates' in list order; empty handles are skipped,
    // so the pointers are never null.
    if (GamePlay::FloorSystem::Floor* own = floor.get()) floors.push_back(own);
    for (const Candidate& c : candidates)
        if (GamePlay::FloorSystem::Floor* f = c.floor.get()) floors.push_back(f);
    return floors;
}

const HotelFrame::Storey* HotelFrame::StoreyAt(int n) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (n < 0 || n >= static_cast<int>(storeys.size())) return nullptr;
    return &storeys[static_cast<std::size_t>(n)];
}

}  // namespace Halcyra::Level
