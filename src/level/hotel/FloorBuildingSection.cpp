/*
 * Reads what each floor type adds to a storey and the site where each storey is bought, then
 * checks both against the storeys already in the level. Candidates come first, then selectors,
 * then two completeness checks that rely on everything before them. Helper readers return filled
 * structs by value, and the checks made here wait on the error collector, so a failed read does
 * not set off misleading follow-up errors.
 */
#include "level/hotel/FloorBuildingSection.h"

#include <set>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

using GamePlay::FloorSystem::FloorType;

LevelDoor ReadDoor(const LevelValue& v) {
    LevelDoor d;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    const std::string kind = o.Field("kind").String();
    if (!e.failed() && kind != "slide" && kind != "swing")
        e.Fail(JoinPath(o.path(), "kind"), "expected \"slide\" or \"swing\", got \"" + kind + "\"");
    // Any kind but "slide" yields false; a word that is neither kind has been reported just above.
    d.sliding = kind == "slide";
    d.position = ReadPoint(o.Field("at"));
    PositiveField(o, "width", d.width);
    PositiveField(o, "height", d.height);
    if (auto b = o.Optional("shouldBlock")) d.shouldBlock = b->Boolean();
    if (auto b = o.Optional("openInside")) d.openInside = b->Boolean();
    o.Finish();
    return d;
}

LevelCandidate ReadCandidate(const LevelValue& v, FloorType type) {
    LevelCandidate c;
    c.type = type;
    LevelObject o(v);
    // Every list of a candidate is optional, and an absent one stays empty.
    if (auto pieces = o.Optional("pieces"))
        for (const LevelValue& piece : pieces->Elements()) c.pieces.push_back(ReadPiece(piece));
    if (auto f = o.Optional("figures")) c.figures = ReadPoints(*f, 0);
    if (auto f = o.Optional("sourceStations")) c.sourceStations = ReadPoints(*f, 0);
    if (auto f = o.Optional("processStations")) c.processStations = ReadPoints(*f, 0);
    if (auto doors = o.Optional("doors"))
        for (const LevelValue& door : doors->Elements()) c.doors.push_back(ReadDoor(door));
    // Needs all the lists read first. A utility floor with two source stations and no process
    // station fails, while other types may lack both.
    if (!o.errors().failed() && GamePlay::FloorSystem::IsUtilityFloor(type) &&
        (c.sourceStations.empty() || c.processStations.empty()))
        o.errors().Fail(o.path(), "a utility floor needs at least one source and one process station site");
    o.Finish();
    return c;
}

LevelFloorSelector ReadSelector(const LevelValue& v) {
    LevelFloorSelector s;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    s.storey = o.Field("storey").Integer();
    // Storeys 0 and 1 are refused because a site is for a storey above 1 and stands on the one
    // below it.
    if (!e.failed() && (s.storey < 2 || s.storey >= LevelFile::kStoreyCount))
        e.Fail(JoinPath(o.path(), "storey"),
               "must be between 2 and " + std::to_string(LevelFile::kStoreyCount - 1));
    s.position = o.Vec3("position");
    PositiveField(o, "width", s.width);
    PositiveField(o, "depth", s.depth);
    {
        LevelObject cam(o.Field("camera"));
        s.cameraPosition = cam.Vec3("position");
        s.cameraLookAt = cam.Vec3("lookAt");
        // Two points that nearly coincide give the camera no usable direction; a gap of 0.005
        // units, for example, is refused.
        if (!e.failed() && Engine::Vector3::Distance(s.cameraPosition, s.cameraLookAt) < 0.01f)
            e.Fail(JoinPath(cam.path(), "lookAt"), "must differ from the camera position");
        cam.Finish();
    }
    o.Finish();
    return s;
}

}  // namespace

// Every candidate a storey lists needs its structure, and every storey above 1 exactly one
// site: a storey without one could never be built, and two would build it twice.
void ReadFloorBuildingSection(const LevelValue& v, LevelFile& level) {
    LevelFloorBuilding& b = level.floorBuilding;
    const std::vector<LevelStorey>& storeys = level.storeys;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    {
        const LevelValue candidates = o.Field("candidates");
        LevelObject types(candidates);
        // A type missing from the file is no error at this point; it becomes one in the last check
        // if a storey lists it.
        for (FloorType t :
             {FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM})
            if (auto c = types.Optional(GamePlay::FloorSystem::ToString(t)))
                b.candidates.push_back(ReadCandidate(*c, t));
        types.Finish();
    }
    const LevelValue selectors = o.Field("selectors");
    std::set<int> seen;
    const auto entries = selectors.Elements();
    for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
        b.selectors.push_back(ReadSelector(entries[i]));
        // The failure test comes first, so the storey of a badly read selector never enters the
        // set. An insert that reports false means the storey was there already.
        if (!e.failed() && !seen.insert(b.selectors.back().storey).second)
            e.Fail(JoinPath(IndexPath(selectors.path(), i), "storey"),
                   std::to_string(b.selectors.back().storey) + " has a site already");
    }
    // Stops at the first gap: sites for 2, 3 and 5 report storey 4.
    for (int n = 2; n < LevelFile::kStoreyCount && !e.failed(); ++n)
        if (!seen.count(n)) e.Fail(selectors.path(), "storey " + std::to_string(n) + " has no site");
    // Needs both the candidates read above and level.storeys filled beforehand; with no storeys
    // loaded it would check nothing.
    for (std::size_t n = 2; n < storeys.size() && !e.failed(); ++n)
        for (std::size_t i = 0; i < storeys[n].candidates.size(); ++i)
            if (!b.CandidateOf(storeys[n].candidates[i]))
                e.Fail(IndexPath(JoinPath(IndexPath("storeys", n), "candidates"), i),
                       GamePlay::FloorSystem::ToString(storeys[n].candidates[i]) +
                           " has no structure in floorBuilding.candidates");
    o.Finish();
}

}  // namespace Halcyra::Level
