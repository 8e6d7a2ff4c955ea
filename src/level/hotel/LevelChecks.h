#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace Halcyra::Level {

class LevelErrors;
class LevelObject;
struct LevelBox;
struct LevelPoint;

// Range checks shared by the level-file sections; each fails at `path` (or the object's
// `key`) unless a failure is kept already.

/// `v` as the reasons print it ("5.5", "3").
std::string FormatNumber(double v);
/// Fails unless v > 0.
void Positive(LevelErrors& errors, const std::string& path, float v);
/// Fails unless every edge of `size` is > 0.
void PositiveEdges(LevelErrors& errors, const std::string& path, Engine::Vector3 size);
/// Fails unless lo <= v <= hi.
void Range(LevelErrors& errors, const std::string& path, float v, float lo, float hi);
/// Reads the optional number `key` over `value` (kept when absent); it must be > 0.
void PositiveField(LevelObject& object, const char* key, float& value);
/// Reads the optional integer `key` over `value` (kept when absent); it must lie in [low, high].
void IntegerIn(LevelObject& object, const char* key, int& value, int low, int high);

/// A thing on a storey's floor as seen from above: its box turned by its frame's yaw, as the
/// axis-aligned rectangle that holds it (storey frame, units).
struct LevelFootprint {
    std::string path;  ///< Where the thing is in the file, for the error.
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;

    /// Whether `p` lies within `margin` of it.
    bool Holds(Engine::Vector3 p, float margin) const {
        return p.x > minX - margin && p.x < maxX + margin && p.z > minZ - margin && p.z < maxZ + margin;
    }
};
LevelFootprint FootprintOf(std::string path, const LevelPoint& frame, const LevelBox& box);

}  // namespace Halcyra::Level
