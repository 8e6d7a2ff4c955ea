/*
 * Validates values read from the level file, reporting failures to the shared LevelErrors instead
 * of throwing or returning them, and computes the ground rectangles of placed things.
 */
#include "level/hotel/LevelChecks.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "level/hotel/LevelErrors.h"
#include "level/hotel/LevelGeometry.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

std::string FormatNumber(double v) {
    std::ostringstream s;
    // Default stream formatting keeps six significant digits, so 0.1f widened to double still
    // prints as "0.1".
    s << v;
    return s.str();
}

void Positive(LevelErrors& errors, const std::string& path, float v) {
    // Written as a negation so that NaN, for which every comparison is false, fails too; the
    // checks below do the same.
    if (!(v > 0)) errors.Fail(path, "must be greater than 0");
}

void PositiveEdges(LevelErrors& errors, const std::string& path, Engine::Vector3 size) {
    if (!errors.failed() && !(size.x > 0 && size.y > 0 && size.z > 0))
        errors.Fail(path, "every edge must be greater than 0");
}

void Range(LevelErrors& errors, const std::string& path, float v, float lo, float hi) {
    if (!errors.failed() && !(v >= lo && v <= hi))
        errors.Fail(path, "must be between " + FormatNumber(lo) + " and " + FormatNumber(hi));
}

void PositiveField(LevelObject& object, const char* key, float& value) {
    value = object.Number(key, value);
    // Runs even when the key is absent, so the default passed in must be positive as well.
    Positive(object.errors(), JoinPath(object.path(), key), value);
}

void IntegerIn(LevelObject& object, const char* key, int& value, int low, int high) {
    auto v = object.Optional(key);
    // Unlike PositiveField, an absent key leaves the default unchecked.
    if (!v) return;
    value = v->Integer();
    if (!object.errors().failed() && (value < low || value > high))
        object.errors().Fail(JoinPath(object.path(), key),
                             "must be between " + std::to_string(low) + " and " + std::to_string(high));
}

LevelFootprint FootprintOf(std::string path, const LevelPoint& frame, const LevelBox& box) {
    const float a = frame.yaw * 0.017453292519943295f, c = std::cos(a), s = std::sin(a);
    // Yaw turns local +z towards +x: world = frame + (x c + z s, z c − x s).
    const float cx = frame.position.x + box.center.x * c + box.center.z * s;
    const float cz = frame.position.z + box.center.z * c - box.center.x * s;
    // Half extents of the turned box along the world axes. A box 4 wide and 1 deep at yaw 90 gives
    // hx 0.5 and hz 2; at slanting yaws the rectangle is larger than the box itself.
    const float hx = (std::abs(box.size.x * c) + std::abs(box.size.z * s)) / 2;
    const float hz = (std::abs(box.size.x * s) + std::abs(box.size.z * c)) / 2;
    return {std::move(path), cx - hx, cx + hx, cz - hz, cz + hz};
}

}  // namespace Halcyra::Level
