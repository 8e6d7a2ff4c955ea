/*
 * Turns a storey's stair object into a LevelStair, checking each number as it is read so that an
 * error carries the path of its own field. Once the error state is set, the later range checks are
 * skipped, but reading goes on and a struct is still returned, so the result counts only while no
 * error is set. The last check ties both flights to the storey height and needs steps and
 * stepHeight read before it.
 */
#include "level/hotel/StairSection.h"

#include <cmath>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

Engine::Vector3 ReadDirection(const LevelValue& v) {
    const std::string s = v.String();
    if (s == "+x") return {1, 0, 0};
    if (s == "-x") return {-1, 0, 0};
    if (s == "+z") return {0, 0, 1};
    if (s == "-z") return {0, 0, -1};
    // If reading the string has already failed, no second error about directions is added.
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "expected \"+x\", \"-x\", \"+z\" or \"-z\", got \"" + s + "\"");
    return {0, 0, 1};
}

}  // namespace

LevelStair ReadStair(LevelObject& o, float storeyHeight) {
    LevelStair s;
    LevelErrors& e = o.errors();
    const std::string& p = o.path();
    s.position = o.Vec3("position");
    s.direction = ReadDirection(o.Field("direction"));
    s.steps = o.Field("steps").Integer();
    if (!e.failed() && (s.steps < 1 || s.steps > 64))
        e.Fail(JoinPath(p, "steps"), "must be between 1 and 64");
    s.stepHeight = o.Number("stepHeight");
    Positive(e, JoinPath(p, "stepHeight"), s.stepHeight);
    // The porter's mover climbs at most 0.3 without a ramp.
    if (!e.failed() && s.stepHeight > 0.3f)
        e.Fail(JoinPath(p, "stepHeight"), "must be at most 0.3 (the porter's step)");
    s.stepDepth = o.Number("stepDepth");
    Positive(e, JoinPath(p, "stepDepth"), s.stepDepth);
    s.width = o.Number("width");
    Positive(e, JoinPath(p, "width"), s.width);
    s.gap = o.Number("gap");
    Positive(e, JoinPath(p, "gap"), s.gap);
    s.landingDepth = o.Number("landingDepth");
    Positive(e, JoinPath(p, "landingDepth"), s.landingDepth);
    s.carpetWidth = o.Number("carpetWidth");
    Positive(e, JoinPath(p, "carpetWidth"), s.carpetWidth);
    if (!e.failed() && s.carpetWidth > s.width)
        e.Fail(JoinPath(p, "carpetWidth"), "must be at most the width");
    s.railHeight = o.Number("railHeight");
    Positive(e, JoinPath(p, "railHeight"), s.railHeight);
    // The three flags are optional; an absent one keeps the struct's default, true.
    if (auto side = o.Optional("lowerOnRight")) s.lowerOnRight = side->Boolean();
    if (auto shown = o.Optional("lowerShown")) s.lowerShown = shown->Boolean();
    if (auto shown = o.Optional("upperShown")) s.upperShown = shown->Boolean();
    // Two flights of `steps` steps must arrive exactly on the storey above.
    const float rise = 2.0f * static_cast<float>(s.steps) * s.stepHeight;
    // For example, 7 steps of 0.25 give 2 x 7 x 0.25 = 3.5, which passes for a storey height of
    // 3.5; the 0.001 tolerance absorbs float rounding.
    if (!e.failed() && std::abs(rise - storeyHeight) > 1e-3f)
        e.Fail(p, "2 x steps x stepHeight is " + FormatNumber(rise) + ", must equal storeyHeight " +
                      FormatNumber(storeyHeight));
    return s;
}

}  // namespace Halcyra::Level
