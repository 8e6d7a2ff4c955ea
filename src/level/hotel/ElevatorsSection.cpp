/*
 * Reads the elevator parts of a level file: each storey's stop layout, the shared cabin floor, and
 * the section with the fade, the camera and the ad zones. The readers pull fields from a
 * LevelObject and check them as they go, reporting to its error collector. Once an error is
 * recorded, the checks spelled out here are skipped and no further stops are read.
 */
#include "level/hotel/ElevatorsSection.h"

#include <utility>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

LevelElevatorZone ReadElevatorZone(const LevelValue& v) {
    LevelElevatorZone z;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    const std::string& p = o.path();
    z.position = o.Vec3("position");
    // The struct's own default is passed as the fallback, so a zone without a width keeps 2.2.
    z.width = o.Number("width", z.width);
    Positive(e, JoinPath(p, "width"), z.width);
    z.depth = o.Number("depth", z.depth);
    Positive(e, JoinPath(p, "depth"), z.depth);
    z.requiredTime = o.Number("requiredTime", z.requiredTime);
    // Skipped after an earlier failure, so a value left by a bad read is not judged again; 0 is
    // accepted.
    if (!e.failed() && z.requiredTime < 0) e.Fail(JoinPath(p, "requiredTime"), "must be 0 or more");
    if (auto save = o.Optional("shouldSave")) z.shouldSave = save->Boolean();
    z.exitPoints = ReadPoints(o.Field("exitPoints"), 1);
    o.Finish();
    return z;
}

}  // namespace

LevelElevator ReadElevator(LevelObject& o) {
    LevelElevator el;
    el.position = o.Vec3("position");
    el.yaw = o.Number("yaw", 0.0f);
    el.leftDoor = o.Vec3("leftDoor");
    el.rightDoor = o.Vec3("rightDoor");
    el.doorSize = o.Vec3("doorSize");
    PositiveEdges(o.errors(), JoinPath(o.path(), "doorSize"), el.doorSize);
    el.doorTrigger = ReadBox(o.Field("doorTrigger"));
    el.cabinTrigger = ReadBox(o.Field("cabinTrigger"));
    el.resetTrigger = ReadBox(o.Field("resetTrigger"));
    el.cameraTarget = o.Vec3("cameraTarget");
    el.cabinFloor = o.Vec3("cabinFloor");
    el.shaftWalls = ReadBoxes(o.Field("shaftWalls"));
    // Finish is not called here, because the object belongs to the caller.
    return el;
}

void ReadCabinFloorSection(const LevelValue& v, LevelFile& level) {
    level.cabinFloor = ReadBox(v);
}

void ReadElevatorsSection(const LevelValue& v, LevelFile& level) {
    LevelElevators& el = level.elevators;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    el.fadeTime = o.Number("fadeTime", el.fadeTime);
    Range(e, "elevators.fadeTime", el.fadeTime, 0, 10);
    if (auto colour = o.Optional("fadeColor")) el.fadeColor = colour->Colour();
    {
        LevelObject cam(o.Field("camera"));
        el.cameraFollowOffset = cam.Vec3("followOffset");
        el.cameraLookAtOffset = cam.Vec3("lookAtOffset");
        el.cameraFieldOfView = cam.Number("fieldOfView");
        // Written as a negated range so that NaN is refused too: both comparisons are false for
        // it, and the negation turns that into an error.
        if (!e.failed() && !(el.cameraFieldOfView > 0 && el.cameraFieldOfView < 180))
            e.Fail("elevators.camera.fieldOfView", "must be between 0 and 180 (exclusive)");
        el.cameraBlendIn = cam.Number("blendIn", el.cameraBlendIn);
        Range(e, "elevators.camera.blendIn", el.cameraBlendIn, 0, 10);
        cam.Finish();
    }
    const LevelValue stops = o.Field("stops");
    const auto entries = stops.Elements();
    // The count must be exact because an entry's place in the list is its storey.
    if (!e.failed() && entries.size() != LevelFile::kStoreyCount)
        e.Fail(stops.path(), "expected " + std::to_string(LevelFile::kStoreyCount) +
                                 " entries (one per storey), got " + std::to_string(entries.size()));
    for (const LevelValue& entry : entries) {
        if (e.failed()) break;
        LevelObject stop(entry);
        LevelElevatorStop s;
        s.zone = ReadElevatorZone(stop.Field("zone"));
        stop.Finish();
        el.stops.push_back(std::move(s));
    }
    o.Finish();
}

}  // namespace Halcyra::Level
