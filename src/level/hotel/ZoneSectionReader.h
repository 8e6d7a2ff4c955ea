#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

// Paid and ad-gated zones share their name, id, storey, patch and thing; each section reads its
// own fields between these, in the order the errors are reported.
namespace Halcyra::Level::ZoneSectionReader {

template <class Zone>
void ReadIdentity(LevelObject& o, Zone& z) {
    LevelErrors& e = o.errors();
    const std::string& p = o.path();
    z.name = o.Field("name").String();
    if (!e.failed() && z.name.empty()) e.Fail(JoinPath(p, "name"), "must not be empty");
    // Scripts address a zone as an object path ("Zone/Child.field"): a name holding a separator or a
    // control character (NUL included) could never be named there.
    if (!e.failed() && std::any_of(z.name.begin(), z.name.end(), [](char c) {
            return c == '.' || c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }))
        e.Fail(JoinPath(p, "name"),
               "must not contain '.', '/' or control characters (scripts address zones by it)");
    z.eventId = o.Field("eventId").String();
    if (!e.failed() && z.eventId.empty()) e.Fail(JoinPath(p, "eventId"), "must not be empty");
    if (auto storey = o.Optional("storey")) {
        z.storey = storey->Integer();
        if (!e.failed() && (z.storey < 0 || z.storey >= LevelFile::kStoreyCount))
            e.Fail(JoinPath(p, "storey"),
                   "must be between 0 and " + std::to_string(LevelFile::kStoreyCount - 1));
    }
}

template <class Zone>
void ReadPatch(LevelObject& o, Zone& z) {
    z.position = o.Vec3("position");
    PositiveField(o, "width", z.width);
    PositiveField(o, "depth", z.depth);
}

template <class Zone>
void ReadThing(LevelObject& o, Zone& z) {
    z.exitPoints = ReadPoints(o.Field("exitPoints"), 1);
    z.fixture = ReadPoint(o.Field("fixture"));
    const LevelValue pieces = o.Field("pieces");
    for (const LevelValue& piece : pieces.Elements()) z.pieces.push_back(ReadPiece(piece));
    if (!o.errors().failed() && z.pieces.empty())
        o.errors().Fail(pieces.path(), "expected at least 1 entry, got 0");
}

// Names find the zones in scripts and event ids key their saves: two zones sharing either
// would read and overwrite each other's progress. `names` and `ids` hold those already taken.
template <class Zone>
std::vector<Zone> ReadList(const LevelValue& v, Zone (*read)(const LevelValue&),
                           std::set<std::string> names = {}, std::set<std::string> ids = {}) {
    std::vector<Zone> zones;
    const auto entries = v.Elements();
    for (std::size_t i = 0; i < entries.size() && !v.errors().failed(); ++i) {
        zones.push_back(read(entries[i]));
        if (v.errors().failed()) break;
        if (!names.insert(zones.back().name).second)
            v.errors().Fail(JoinPath(IndexPath(v.path(), i), "name"),
                            "\"" + zones.back().name + "\" is used twice");
        else if (!ids.insert(zones.back().eventId).second)
            v.errors().Fail(JoinPath(IndexPath(v.path(), i), "eventId"),
                            "\"" + zones.back().eventId + "\" is used twice");
    }
    return zones;
}

}  // namespace Halcyra::Level::ZoneSectionReader
