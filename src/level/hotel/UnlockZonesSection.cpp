/*
 * Turns the level's unlock zone entries into LevelUnlockZone records: the shared list reader calls
 * ReadUnlockZone for an entry, which reads price and payment interval between the shared parts.
 */
#include "level/hotel/UnlockZonesSection.h"

#include "level/hotel/ZoneSectionReader.h"

namespace Halcyra::Level {
namespace {

LevelUnlockZone ReadUnlockZone(const LevelValue& v) {
    LevelUnlockZone z;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    const std::string& p = o.path();
    ZoneSectionReader::ReadIdentity(o, z);
    z.price = o.Field("price").Integer();
    // Checked only while nothing has failed, so a value left by a failed read raises no second
    // error.
    if (!e.failed() && z.price < 0) e.Fail(JoinPath(p, "price"), "must be 0 or more");
    ZoneSectionReader::ReadPatch(o, z);
    z.unlockInterval = o.Number("unlockInterval", z.unlockInterval);
    if (!e.failed() && z.unlockInterval < 0) e.Fail(JoinPath(p, "unlockInterval"), "must be 0 or more");
    ZoneSectionReader::ReadThing(o, z);
    o.Finish();
    return z;
}

}  // namespace

void ReadUnlockZonesSection(const LevelValue& v, LevelFile& level) {
    level.unlockZones = ZoneSectionReader::ReadList(v, &ReadUnlockZone);
}

}  // namespace Halcyra::Level
