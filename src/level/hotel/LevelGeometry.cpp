/*
 * Turns the JSON of boxes, points, shapes and pieces into the plain structs that the level
 * sections store. A reader wraps its value in a LevelObject, takes the optional and required
 * fields, checks ranges and ends with Finish, which rejects leftover names. Errors travel through
 * the LevelErrors that the values share, so nothing is returned early: after a failure the
 * remaining reads yield defaults and the caller discards the result.
 */
#include "level/hotel/LevelGeometry.h"

#include <cmath>
#include <utility>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

LevelBox ReadBox(const LevelValue& value) {
    LevelBox b;
    LevelObject o(value);
    if (auto name = o.Optional("name")) b.name = name->String();
    b.center = o.Vec3("center");
    b.size = o.Vec3("size");
    // Tested here and not where the box is used, so the message can name the field, as in
    // `lobby.furniture[0].pieces[2].size`.
    PositiveEdges(o.errors(), JoinPath(o.path(), "size"), b.size);
    if (auto c = o.Optional("color")) b.color = c->Colour();
    o.Finish();
    return b;
}

std::vector<LevelBox> ReadBoxes(const LevelValue& value) {
    std::vector<LevelBox> out;
    for (const LevelValue& e : value.Elements()) out.push_back(ReadBox(e));
    return out;
}

LevelPoint ReadPoint(const LevelValue& value) {
    LevelPoint p;
    LevelObject o(value);
    p.position = o.Vec3("position");
    p.yaw = o.Number("yaw", 0.0f);
    if (!o.errors().failed() && std::abs(p.yaw) > 360.0f)
        o.errors().Fail(JoinPath(o.path(), "yaw"), "must be between -360 and 360");
    o.Finish();
    return p;
}

std::vector<LevelPoint> ReadPoints(const LevelValue& value, std::size_t minimum) {
    std::vector<LevelPoint> out;
    const auto elements = value.Elements();
    // A non-array has failed by now and gives no elements, so the guard keeps this from being
    // taken for a short list. With a minimum of 0 an empty array passes.
    if (!value.errors().failed() && elements.size() < minimum)
        value.errors().Fail(value.path(), "expected at least " + std::to_string(minimum) + " entries, got " +
                                              std::to_string(elements.size()));
    for (const LevelValue& e : elements) out.push_back(ReadPoint(e));
    return out;
}

Engine::PrimitiveShape ReadShape(const LevelValue& value) {
    const std::string s = value.String();
    const std::pair<const char*, Engine::PrimitiveShape> shapes[] = {
        {"box", Engine::PrimitiveShape::Box},
        {"cylinder", Engine::PrimitiveShape::Cylinder},
        {"capsule", Engine::PrimitiveShape::Capsule},
        {"sphere", Engine::PrimitiveShape::Sphere}};
    for (const auto& [name, shape] : shapes)
        if (s == name) return shape;
    // An earlier failure makes String return an empty text, which matches no name; only a text
    // that was really read is reported as unknown.
    if (!value.errors().failed())
        value.errors().Fail(value.path(),
                            "unknown shape \"" + s + "\" (expected box, cylinder, capsule or sphere)");
    return Engine::PrimitiveShape::Box;
}

// Leaves Finish to the caller: called here, it would report the caller's own extra fields as
// unknown.
LevelPiece ReadPieceFields(LevelObject& o) {
    LevelPiece piece;
    if (auto name = o.Optional("name")) piece.box.name = name->String();
    if (auto shape = o.Optional("shape")) piece.shape = ReadShape(*shape);
    piece.box.center = o.Vec3("center");
    piece.box.size = o.Vec3("size");
    PositiveEdges(o.errors(), JoinPath(o.path(), "size"), piece.box.size);
    piece.box.color = o.Field("color").Colour();
    return piece;
}

LevelPiece ReadPiece(const LevelValue& value) {
    LevelObject o(value);
    LevelPiece piece = ReadPieceFields(o);
    o.Finish();
    return piece;
}

}  // namespace Halcyra::Level
