#include "level/hotel/CameraSection.h"

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

void ReadCameraSection(const LevelValue& v, LevelFile& level) {
    LevelObject cam(v);
    LevelErrors& e = cam.errors();
    level.camera.followOffset = cam.Vec3("followOffset");
    level.camera.lookAtOffset = cam.Vec3("lookAtOffset");
    level.camera.fieldOfView = cam.Number("fieldOfView");
    if (!e.failed() && !(level.camera.fieldOfView > 0 && level.camera.fieldOfView < 180))
        e.Fail("camera.fieldOfView", "must be between 0 and 180 (exclusive)");
    cam.Finish();
}

}  // namespace Halcyra::Level
