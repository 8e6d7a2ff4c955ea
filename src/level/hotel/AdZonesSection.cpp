#include "level/hotel/AdZonesSection.h"

#include <utility>

#include "level/hotel/ZoneSectionReader.h"

namespace Halcyra::Level {
namespace {

// Longer than any sensible dwell; a typo in minutes must not make a zone unusable.
constexpr float kMaxAdZoneDwell = 600.0f;

LevelAdZone ReadAdZone(const LevelValue& v) {
    LevelAdZone z;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    ZoneSectionReader::ReadIdentity(o, z);
    z.requiredTime = o.Number("requiredTime", z.requiredTime);
    if (!e.failed() && !(z.requiredTime >= 0 && z.requiredTime <= kMaxAdZoneDwell))
        e.Fail(JoinPath(o.path(), "requiredTime"), "must be seconds from 0 up to 600");
    if (auto save = o.Optional("shouldSave")) z.shouldSave = save->Boolean();
    ZoneSectionReader::ReadPatch(o, z);
    ZoneSectionReader::ReadThing(o, z);
    o.Finish();
    return z;
}

}  // namespace

// An ad zone keys its save and its reward type with its event id: one shared with any other
// zone, paid or ad-gated, would open with the other's video and overwrite its state.
void ReadAdZonesSection(const LevelValue& v, LevelFile& level) {
    std::set<std::string> names, ids;
    for (const LevelUnlockZone& z : level.unlockZones) {
        names.insert(z.name);
        ids.insert(z.eventId);
    }
    level.adZones = ZoneSectionReader::ReadList(v, &ReadAdZone, std::move(names), std::move(ids));
}

}  // namespace Halcyra::Level
