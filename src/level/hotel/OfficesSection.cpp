/*
 * Turns the offices part of the level file into `level.offices`: an entry gives an unlock zone, a
 * desk box and a camera, and after the list come the two signs and the limits that go with them.
 * Names and event ids are compared with `level.unlockZones` and `level.adZones`, so those lists
 * must be filled first. A failure in the list ends the reading before the signs.
 */
#include "level/hotel/OfficesSection.h"

#include <set>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelErrors.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"
#include "level/hotel/ZoneSectionReader.h"

namespace Halcyra::Level {
namespace {

// Longer names would run off the sign's arch.
constexpr int kMaxNameLength = 64;

LevelSign ReadSign(const LevelValue& v) {
    LevelSign s;
    LevelObject o(v);
    s.point.position = o.Vec3("position");
    s.point.yaw = o.Number("yaw", 0);
    PositiveField(o, "size", s.size);
    o.Finish();
    return s;
}

// `kinds` is shared by the entries of one list, so a repeated kind fails here, while repeated
// names and event ids are left to the caller. After an unknown kind the office keeps its default
// Manager, and the guard on `insert` keeps that default out of the set.
LevelOffice ReadOffice(const LevelValue& v, std::set<OfficeKind>& kinds) {
    LevelOffice office;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    const LevelValue kind = o.Field("kind");
    const std::string name = kind.String();
    if (name == "manager")
        office.kind = OfficeKind::Manager;
    else if (name == "hr")
        office.kind = OfficeKind::Hr;
    else if (name == "finance")
        office.kind = OfficeKind::Finance;
    else if (!e.failed())
        e.Fail(kind.path(), "must be \"manager\", \"hr\" or \"finance\"");
    // Each office keeps one set of saved levels: a second one would share and double them.
    if (!e.failed() && !kinds.insert(office.kind).second)
        e.Fail(kind.path(), "\"" + name + "\" is used twice");
    LevelUnlockZone& z = office.zone;
    ZoneSectionReader::ReadIdentity(o, z);
    ZoneSectionReader::ReadPatch(o, z);
    ZoneSectionReader::ReadThing(o, z);
    office.desk = ReadBox(o.Field("desk"));
    office.camera = o.Vec3("camera");
    office.cameraAt = o.Vec3("cameraAt");
    o.Finish();
    return office;
}

}  // namespace

void ReadOfficesSection(const LevelValue& v, LevelFile& level) {
    LevelOffices& s = level.offices;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    std::set<std::string> names, ids;
    // Both sets start from the zones already read, so an office named like an ad zone fails just
    // as two offices with one name would.
    for (const LevelUnlockZone& z : level.unlockZones) names.insert(z.name), ids.insert(z.eventId);
    for (const LevelAdZone& z : level.adZones) names.insert(z.name), ids.insert(z.eventId);
    std::set<OfficeKind> kinds;
    const LevelValue list = o.Field("list");
    const auto entries = list.Elements();
    for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
        s.offices.push_back(ReadOffice(entries[i], kinds));
        if (e.failed()) break;
        const LevelUnlockZone& z = s.offices.back().zone;
        if (!names.insert(z.name).second)
            e.Fail(JoinPath(IndexPath(list.path(), i), "name"), "\"" + z.name + "\" is used twice");
        else if (!ids.insert(z.eventId).second)
            e.Fail(JoinPath(IndexPath(list.path(), i), "eventId"), "\"" + z.eventId + "\" is used twice");
    }
    if (e.failed()) return;
    s.nameSign = ReadSign(o.Field("nameSign"));
    PositiveField(o, "nameRadius", s.nameRadius);
    s.starSign = ReadSign(o.Field("starSign"));
    IntegerIn(o, "nameLengthLimit", s.nameLengthLimit, 1, kMaxNameLength);
    PositiveField(o, "moneyPerStar", s.moneyPerStar);
    o.Finish();
}

}  // namespace Halcyra::Level
