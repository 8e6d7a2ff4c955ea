/*
 * Reads the camera settings from a parsed level value into the level's camera struct, testing each
 * range only while no earlier error is recorded and finishing each object it opened once its keys
 * are read.
 */
#include "level/hotel/CameraSection.h"

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

/// An optional [min, max] pair; absent leaves the defaults.
void ReadRange(LevelObject& cam, const char* key, float& min, float& max) {
    auto v = cam.Optional(key);
    if (!v) return;
    LevelObject range(*v);
    min = range.Number("min");
    max = range.Number("max");
    // Negating min <= max makes a NaN bound fail as well; equal bounds pass and hold the followed
    // point still on that axis.
    if (!cam.errors().failed() && !(min <= max))
        cam.errors().Fail(JoinPath(cam.path(), key), "min must not be greater than max");
    range.Finish();
}

}  // namespace

void ReadCameraSection(const LevelValue& v, LevelFile& level) {
    LevelObject cam(v);
    LevelErrors& e = cam.errors();
    LevelCamera& c = level.camera;
    c.followOffset = cam.Vec3("followOffset");
    c.lookAtOffset = cam.Vec3("lookAtOffset");
    c.fieldOfView = cam.Number("fieldOfView");
    if (!e.failed() && !(c.fieldOfView > 0 && c.fieldOfView < 180))
        e.Fail(JoinPath(cam.path(), "fieldOfView"), "must be between 0 and 180 (exclusive)");
    ReadRange(cam, "followX", c.followMinX, c.followMaxX);
    ReadRange(cam, "followZ", c.followMinZ, c.followMaxZ);
    c.followDamping = cam.Number("followDamping", 0.0f);
    if (!e.failed() && !(c.followDamping >= 0 && c.followDamping <= 2))
        e.Fail(JoinPath(cam.path(), "followDamping"), "must be between 0 and 2");
    cam.Finish();
}

}  // namespace Halcyra::Level
