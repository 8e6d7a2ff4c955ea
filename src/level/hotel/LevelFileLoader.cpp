/*
 * Turns the JSON text of a hotel level into a LevelFile, or refuses it with one message that names
 * the offending field. Text flows from LoadFile through Parse to FromJson, where Read walks the
 * document section by section through the Object and Value wrappers. All wrappers of one load
 * share a single Errors, so after the first failure the remaining reads yield defaults and the
 * half-filled level is thrown away. Sections are read in a fixed order because later ones are
 * checked against earlier ones. The geometry checks that span the whole level run last, when
 * nothing else has failed.
 */
#include "level/hotel/LevelFileLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/BoundedFile.h"
#include "engine/core/JsonReader.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::Vector3;
using GamePlay::FloorSystem::FloorType;
using nlohmann::json;

// Keeps the first failure only: later reads become no-ops that return defaults, so the
// reading code stays straight-line and the reported field is the first one in file order.
class Errors {
public:
    // The message doubles as the failure flag. Fail stores at least the path or "document" plus ":
    // ", so a recorded failure can't leave it empty.
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }
    // The document's root has an empty path and is reported as "document". A failure deeper down
    // reads like "storeys[3].slab: missing".
    void Fail(const std::string& path, const std::string& reason) {
        if (!failed()) message_ = (path.empty() ? std::string("document") : path) + ": " + reason;
    }

private:
    std::string message_;
};

// The root's empty path must not leave a leading dot: Join("", "format") gives "format", while
// Join("storeys[3]", "slab") gives "storeys[3].slab".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
// Indices in messages count from 0, as in the JSON array, so "storeys[0]" is the lobby.
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The stream's default format keeps six significant digits and drops trailing zeros, so a height
// prints as "3.5" where std::to_string would give "3.500000".
std::string FormatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Typed values out of one JSON value, with the reasons a level designer reads.
class Value {
public:
    // Holds a pointer into the parsed document and a reference to the shared Errors, and owns
    // neither, so both must outlive it. The readers evaluate j_->... before Check is entered, so j
    // must not be null for them; Object::Field passes kNull for a missing field for that reason.
    Value(const json* j, std::string path, Errors& errors) : j_(j), path_(std::move(path)), errors_(errors) {}

    const std::string& path() const { return path_; }
    bool present() const { return j_ != nullptr; }

    // The value is narrowed to float before the finiteness test, because a number that fits a
    // double can still be too large for a float: 1e39 becomes infinity here and is refused. Range
    // checks elsewhere may therefore assume a finite value.
    float Number() const {
        if (!Check(j_->is_number(), "expected a number")) return 0.0f;
        const double d = j_->get<double>();
        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) {
            errors_.Fail(path_, "must be a finite number");
            return 0.0f;
        }
        return f;
    }
    // Only JSON integers pass; 3.0 is stored as a floating-point number and fails. Non-negative
    // numbers are kept as unsigned by the JSON library, and one above the int64 range would wrap
    // to a negative if read as signed, so they get their own branch. 2147483648 fails there as out
    // of range, one above the largest 32-bit int.
    int Integer() const {
        if (!Check(j_->is_number_integer(), "expected an integer")) return 0;
        if (j_->is_number_unsigned()) {
            const auto u = j_->get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                errors_.Fail(path_, "out of range");
                return 0;
            }
            return static_cast<int>(u);
        }
        const auto i = j_->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            errors_.Fail(path_, "out of range");
            return 0;
        }
        return static_cast<int>(i);
    }
    bool Boolean() const {
        return Check(j_->is_boolean(), "expected true or false") ? j_->get<bool>() : false;
    }
    std::string String() const {
        return Check(j_->is_string(), "expected a string") ? j_->get<std::string>() : "";
    }
    // Exactly three entries are needed, neither fewer nor more. Each component is read through its
    // own Value, so a bad y in "position" is reported as "position[1]".
    Vector3 Vec3() const {
        if (!Check(j_->is_array() && j_->size() == 3, "expected 3 numbers [x, y, z]")) return {};
        std::array<float, 3> c{};
        for (std::size_t i = 0; i < 3; ++i) c[i] = Value(&(*j_)[i], Index(path_, i), errors_).Number();
        return {c[0], c[1], c[2]};
    }
    // "#RRGGBB" in sRGB-looking hex is what designers copy from a colour picker.
    Color Colour() const {
        // String has already recorded the failure when the value is not a string; returning here
        // keeps the placeholder text from being examined as a colour.
        const std::string s = String();
        if (errors_.failed()) return {};
        auto hex = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        // The length is tested first and the loop runs only while ok holds, so a short string is
        // never indexed past its end.
        bool ok = s.size() == 7 && s[0] == '#';
        std::array<float, 3> c{};
        for (std::size_t i = 0; ok && i < 3; ++i) {
            // Channel i takes the characters at 1 + 2i and 2 + 2i: red from 1 and 2, green from 3
            // and 4, blue from 5 and 6.
            const int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
            ok = hi >= 0 && lo >= 0;
            // "#FF8000" becomes 1, 128/255 (about 0.502) and 0. With a bad digit hi or lo is -1
            // and the result is meaningless, but ok is false by then and the array is dropped
            // below.
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            errors_.Fail(path_, "expected a colour \"#RRGGBB\", got \"" + s + "\"");
            return {};
        }
        // The format carries no transparency, so a colour read from the file is opaque. The
        // channels are only scaled to 0..1; no conversion between colour spaces happens here.
        return {c[0], c[1], c[2], 1.0f};
    }
    // Compares the text with ToString of the kinds in this list, so the accepted spellings are the
    // ones ToString returns. A new FloorType must be added to the list, and to the message below,
    // before a level can use it.
    FloorType Floor() const {
        const std::string s = String();
        if (errors_.failed()) return FloorType::NONE;
        for (FloorType t : {FloorType::NONE, FloorType::ROOMS, FloorType::SPA, FloorType::POOL,
                            FloorType::DINER, FloorType::GYM})
            if (GamePlay::FloorSystem::ToString(t) == s) return t;
        errors_.Fail(path_,
                     "unknown floor type \"" + s + "\" (expected NULL, ROOMS, SPA, POOL, DINER or GYM)");
        return FloorType::NONE;
    }
    /// Elements of an array value, or none (after a failure) when it is not an array.
    std::vector<Value> Elements() const {
        // The returned Values point at the elements inside the document, so the document must not
        // change while they are in use. After an earlier failure the list is empty, which makes
        // the callers' loops over it do nothing.
        std::vector<Value> out;
        if (!Check(j_->is_array(), "expected an array")) return out;
        for (std::size_t i = 0; i < j_->size(); ++i) out.emplace_back(&(*j_)[i], Index(path_, i), errors_);
        return out;
    }
    const json& raw() const { return *j_; }
    Errors& errors() const { return errors_; }

private:
    // Returns false after any earlier failure, even when this value is fine, so a reader converts
    // nothing more and returns its default. The first message therefore stays the one that is
    // reported.
    bool Check(bool ok, const char* reason) const {
        if (errors_.failed()) return false;
        if (!ok) errors_.Fail(path_, reason);
        return ok;
    }
    const json* j_;
    std::string path_;
    Errors& errors_;
};

// The fields of one JSON object. Reading a field marks it as known; Finish reports the
// first field that nobody read.
class Object {
public:
    // j_ stays null when the value is not an object or something failed before. Find then finds
    // nothing and Finish reports nothing, so the caller can go on reading fields without testing
    // for it.
    Object(const Value& v) : errors_(v.errors()), path_(v.path()) {
        if (errors_.failed()) return;
        if (!v.raw().is_object()) {
            errors_.Fail(path_, "expected an object");
            return;
        }
        j_ = &v.raw();
    }
    ~Object() = default;
    // A copy would have its own set of seen keys: fields read through one would look unknown to
    // the Finish of the other. Readers pass an Object by reference instead.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A required field; a missing one fails.
    Value Field(const std::string& key) {
        // "missing" is reported only when the object itself was readable. The result is always
        // usable in a chain such as Field(key).Number(): without a field it wraps kNull, and
        // because a failure is already recorded by then, the reader just returns its default.
        const json* f = Find(key);
        if (!f && !errors_.failed() && j_) errors_.Fail(Join(path_, key), "missing");
        return Value(f ? f : &kNull, Join(path_, key), errors_);
    }
    /// An optional field; nothing when it is absent.
    std::optional<Value> Optional(const std::string& key) {
        // An explicit null in the file counts as present: it yields a Value and then fails the
        // type check, so leaving a key out is the only way to get the default. After a failure
        // nothing is returned and callers keep their defaults.
        const json* f = Find(key);
        if (!f) return std::nullopt;
        return Value(f, Join(path_, key), errors_);
    }
    float Number(const std::string& key) { return Field(key).Number(); }
    float Number(const std::string& key, float fallback) {
        auto v = Optional(key);
        return v ? v->Number() : fallback;
    }
    Vector3 Vec3(const std::string& key) { return Field(key).Vec3(); }

    /// Reports the first unknown field. Call after every field was read.
    void Finish() {
        // The JSON library's default object type keeps its keys sorted, so of several unknown
        // fields the alphabetically first one is reported. Rejecting them catches misspelt
        // optional fields, which would otherwise silently fall back to their defaults.
        if (errors_.failed() || !j_) return;
        for (const auto& [key, value] : j_->items())
            if (!seen_.count(key)) {
                errors_.Fail(Join(path_, key), "unknown field");
                return;
            }
    }
    const std::string& path() const { return path_; }
    Errors& errors() { return errors_; }

private:
    const json* Find(const std::string& key) {
        if (!j_ || errors_.failed()) return nullptr;
        // The key is recorded even when the object doesn't have it. That does no harm, since
        // Finish walks only the keys that are really there.
        seen_.insert(key);
        auto it = j_->find(key);
        return it == j_->end() ? nullptr : &*it;
    }
    // Static because Values keep its address: it outlives each Object and each Value made from a
    // missing field.
    static inline const json kNull = nullptr;
    Errors& errors_;
    std::string path_;
    const json* j_ = nullptr;
    std::set<std::string> seen_;
};

// Needs no failed() test by its callers: after a failed read the value is 0, but Fail then ignores
// the second message. The negated comparison would also refuse NaN.
void Positive(Errors& e, const std::string& path, float v) {
    if (!(v > 0)) e.Fail(path, "must be greater than 0");
}

// The fields are read in the order name, center, size, color, which also decides which of several
// errors gets reported. The centre is not limited here. Without a colour the optional stays empty,
// which leaves the choice to the palette.
LevelBox ReadBox(const Value& v) {
    LevelBox b;
    Object o(v);
    if (auto name = o.Optional("name")) b.name = name->String();
    b.center = o.Vec3("center");
    b.size = o.Vec3("size");
    if (!o.errors().failed() && !(b.size.x > 0 && b.size.y > 0 && b.size.z > 0))
        o.errors().Fail(Join(o.path(), "size"), "every edge must be greater than 0");
    if (auto c = o.Optional("color")) b.color = c->Colour();
    o.Finish();
    return b;
}

// An empty array is accepted. A list that needs entries, such as a storey's slab, is checked by
// its caller, which knows the path to report.
std::vector<LevelBox> ReadBoxes(const Value& v) {
    std::vector<LevelBox> out;
    for (const Value& e : v.Elements()) out.push_back(ReadBox(e));
    return out;
}

// Finishes its object, so it fits only where the point is an object of its own. Where position and
// yaw sit among other fields, as in a money pile or a rest place, they are read one by one,
// because Finish would reject the neighbours.
LevelPoint ReadPoint(const Value& v) {
    LevelPoint p;
    Object o(v);
    p.position = o.Vec3("position");
    p.yaw = o.Number("yaw", 0.0f);
    if (!o.errors().failed() && std::abs(p.yaw) > 360.0f)
        o.errors().Fail(Join(o.path(), "yaw"), "must be between -360 and 360");
    o.Finish();
    return p;
}

// With a minimum of 0 an empty array is fine. When there are too few entries the loop still runs
// and adds default points, which never reach the caller of the loader because the load has failed.
std::vector<LevelPoint> ReadPoints(const Value& v, std::size_t minimum) {
    std::vector<LevelPoint> out;
    const auto elements = v.Elements();
    if (!v.errors().failed() && elements.size() < minimum)
        v.errors().Fail(v.path(), "expected at least " + std::to_string(minimum) + " entries, got " +
                                      std::to_string(elements.size()));
    for (const Value& e : elements) out.push_back(ReadPoint(e));
    return out;
}

// Only these four spellings are known, so the result is always a unit vector along one axis. The
// last return is reached only together with a failure.
Vector3 ReadDirection(const Value& v) {
    const std::string s = v.String();
    if (s == "+x") return {1, 0, 0};
    if (s == "-x") return {-1, 0, 0};
    if (s == "+z") return {0, 0, 1};
    if (s == "-z") return {0, 0, -1};
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "expected \"+x\", \"-x\", \"+z\" or \"-z\", got \"" + s + "\"");
    return {0, 0, 1};
}

// Works on the caller's Object and leaves Finish to it: ReadStorey still reads "blocker" from the
// same object, and a Finish here would report that key as unknown.
LevelStair ReadStair(Object& o, float storeyHeight) {
    LevelStair s;
    Errors& e = o.errors();
    const std::string& p = o.path();
    s.position = o.Vec3("position");
    s.direction = ReadDirection(o.Field("direction"));
    s.steps = o.Field("steps").Integer();
    if (!e.failed() && (s.steps < 1 || s.steps > 64)) e.Fail(Join(p, "steps"), "must be between 1 and 64");
    s.stepHeight = o.Number("stepHeight");
    Positive(e, Join(p, "stepHeight"), s.stepHeight);
    // The porter's mover climbs at most 0.3 without a ramp.
    if (!e.failed() && s.stepHeight > 0.3f)
        e.Fail(Join(p, "stepHeight"), "must be at most 0.3 (the porter's step)");
    s.stepDepth = o.Number("stepDepth");
    Positive(e, Join(p, "stepDepth"), s.stepDepth);
    s.width = o.Number("width");
    Positive(e, Join(p, "width"), s.width);
    s.gap = o.Number("gap");
    Positive(e, Join(p, "gap"), s.gap);
    s.landingDepth = o.Number("landingDepth");
    Positive(e, Join(p, "landingDepth"), s.landingDepth);
    s.carpetWidth = o.Number("carpetWidth");
    Positive(e, Join(p, "carpetWidth"), s.carpetWidth);
    // Equal widths are allowed, giving a carpet that covers the whole flight. The width has to be
    // read before this line.
    if (!e.failed() && s.carpetWidth > s.width) e.Fail(Join(p, "carpetWidth"), "must be at most the width");
    s.railHeight = o.Number("railHeight");
    Positive(e, Join(p, "railHeight"), s.railHeight);
    if (auto side = o.Optional("lowerOnRight")) s.lowerOnRight = side->Boolean();
    if (auto shown = o.Optional("lowerShown")) s.lowerShown = shown->Boolean();
    if (auto shown = o.Optional("upperShown")) s.upperShown = shown->Boolean();
    // Two flights of `steps` steps must arrive exactly on the storey above.
    const float rise = 2.0f * static_cast<float>(s.steps) * s.stepHeight;
    // The tolerance of 0.001 absorbs float rounding, nothing more. With 7 steps of 0.25 the rise
    // is 2 x 7 x 0.25 = 3.5, which fits a storeyHeight of 3.5; steps of 0.24 give 3.36 and fail.
    // The stair's own path is reported, since steps, stepHeight and storeyHeight all share in the
    // mismatch.
    if (!e.failed() && std::abs(rise - storeyHeight) > 1e-3f)
        e.Fail(p, "2 x steps x stepHeight is " + FormatNumber(rise) + ", must equal storeyHeight " +
                      FormatNumber(storeyHeight));
    return s;
}

// Like ReadStair it leaves Finish to the caller. The door leaves, volumes and points are taken as
// given in the stop's frame; only sizes are checked here.
LevelElevator ReadElevator(Object& o) {
    LevelElevator el;
    el.position = o.Vec3("position");
    el.yaw = o.Number("yaw", 0.0f);
    el.leftDoor = o.Vec3("leftDoor");
    el.rightDoor = o.Vec3("rightDoor");
    el.doorSize = o.Vec3("doorSize");
    if (!o.errors().failed() && !(el.doorSize.x > 0 && el.doorSize.y > 0 && el.doorSize.z > 0))
        o.errors().Fail(Join(o.path(), "doorSize"), "every edge must be greater than 0");
    el.doorTrigger = ReadBox(o.Field("doorTrigger"));
    el.cabinTrigger = ReadBox(o.Field("cabinTrigger"));
    el.resetTrigger = ReadBox(o.Field("resetTrigger"));
    el.cameraTarget = o.Vec3("cameraTarget");
    el.cabinFloor = o.Vec3("cabinFloor");
    el.shaftWalls = ReadBoxes(o.Field("shaftWalls"));
    return el;
}

// The storey height comes along because the stair's rise is checked against it, so Read must have
// read that field first.
LevelStorey ReadStorey(const Value& v, float storeyHeight) {
    LevelStorey s;
    Object o(v);
    Errors& e = o.errors();
    s.type = o.Field("type").Floor();
    // NONE is accepted at this point. When the file has a floorBuilding section, ReadFloorBuilding
    // later refuses each kind listed on storey 2 or above that has no structure, and NONE can't
    // have one.
    for (const Value& c : o.Field("candidates").Elements()) s.candidates.push_back(c.Floor());
    s.slab = ReadBoxes(o.Field("slab"));
    if (!e.failed() && s.slab.empty()) e.Fail(Join(o.path(), "slab"), "expected at least 1 entry, got 0");
    {
        // Each nested object gets its own scope and its own Finish, so a stray key is reported
        // with its full path, such as "storeys[4].walls.outher".
        Object walls(o.Field("walls"));
        s.outerWalls = ReadBoxes(walls.Field("outer"));
        s.innerWalls = ReadBoxes(walls.Field("inner"));
        if (auto invisible = walls.Optional("invisible")) s.invisibleWalls = ReadBoxes(*invisible);
        walls.Finish();
    }
    {
        Object stair(o.Field("stair"));
        s.stair = ReadStair(stair, storeyHeight);
        s.stairBlocker = ReadBox(stair.Field("blocker"));
        stair.Finish();
    }
    {
        Object elevator(o.Field("elevator"));
        s.elevator = ReadElevator(elevator);
        elevator.Finish();
    }
    const Value path = o.Field("pathPoints");
    const auto points = path.Elements();
    // The count must match exactly; a tenth point is as wrong as a missing one. The Value is kept
    // in a variable so that its path can be named here.
    if (!e.failed() && points.size() != 9)
        e.Fail(path.path(), "expected 9 entries, got " + std::to_string(points.size()));
    for (const Value& pt : points) s.pathPoints.push_back(ReadPoint(pt));
    s.floorTrigger = ReadBox(o.Field("floorTrigger"));
    s.wallNumber = ReadPoint(o.Field("wallNumber"));
    o.Finish();
    return s;
}

void ReadPalette(const Value& v, LevelPalette& p) {
    Object o(v);
    // Maps each JSON key to the field it overwrites; a role without a key keeps the colour the
    // struct starts with. A colour added to LevelPalette needs an entry here too, or Finish
    // rejects its key as unknown.
    const std::pair<const char*, Color*> roles[] = {
        {"slab", &p.slab},       {"outerWall", &p.outerWall},   {"innerWall", &p.innerWall},
        {"step", &p.step},       {"carpet", &p.carpet},         {"rail", &p.rail},
        {"landing", &p.landing}, {"shaft", &p.shaft},           {"door", &p.door},
        {"facade", &p.facade},   {"cabinFloor", &p.cabinFloor}, {"ground", &p.ground}};
    for (const auto& [key, colour] : roles)
        if (auto c = o.Optional(key)) *colour = c->Colour();
    o.Finish();
}

// A wall stops the porter when he can neither step over it nor pass under it.
constexpr float kPorterStep = 0.3f;
// A box counts as a barrier only when it starts at 0.3 or lower and reaches 0.5 or higher. A kerb
// from 0 to 0.4 doesn't count, nor does a lintel from 2.2 to 3.5.
constexpr float kLowestBarrierTop = 0.5f;
// Grid of the closure check (units): finer than any wall is thick.
constexpr float kClosureCell = 0.1f;

// Fills the storey's plan from its floor volume (and, on storey 0, the porter's spawn)
// around its walls; reaching past the footprint means the porter could walk out and fall.
// Only the walls count (outer, inner, invisible), so a storey is closed by its walls alone
// whatever else stands on it.
void CheckClosed(const LevelFile& level, std::size_t n, Errors& e) {
    const LevelStorey& s = level.storeys[n];
    // The margin adds a ring of cells, 1 unit wide, around the footprint. A fill that gets through
    // a gap needs cells out there to step into, or the leak would not be noticed.
    const float halfW = level.footprintWidth / 2, halfD = level.footprintDepth / 2, margin = 1.0f;
    // With the default footprint of 24 by 16 units this makes (24 + 2) / 0.1 = 260 columns and (16
    // + 2) / 0.1 = 180 rows, 46,800 cells for a storey.
    const int cols = static_cast<int>(std::ceil((level.footprintWidth + 2 * margin) / kClosureCell));
    const int rows = static_cast<int>(std::ceil((level.footprintDepth + 2 * margin) / kClosureCell));
    // Gives the middle of a column, not its edge. For a width of 24, column 0 lies at -12 - 1 +
    // 0.05 = -12.95 and column 259 at 12.95.
    auto centreX = [&](int c) { return -halfW - margin + (static_cast<float>(c) + 0.5f) * kClosureCell; };
    auto centreZ = [&](int r) { return -halfD - margin + (static_cast<float>(r) + 0.5f) * kClosureCell; };

    // Points into the storey's own wall lists, which stay unchanged during the check. Filtering by
    // height first leaves a purely flat problem: from here on only x and z matter.
    std::vector<const LevelBox*> barriers;
    for (const auto* list : {&s.outerWalls, &s.innerWalls, &s.invisibleWalls})
        for (const LevelBox& b : *list)
            if (b.center.y - b.size.y / 2 <= kPorterStep && b.center.y + b.size.y / 2 >= kLowestBarrierTop)
                barriers.push_back(&b);
    // Cells are stored row by row, so cell (c, r) sits at r * cols + c. A cell that is still 0 is
    // free and not yet visited.
    std::vector<char> state(static_cast<std::size_t>(cols * rows), 0);  // 1 blocked, 2 reached
    auto at = [&](int c, int r) -> char& { return state[static_cast<std::size_t>(r * cols + c)]; };
    // A cell is blocked when its centre lies strictly inside a barrier, which is why the cell must
    // stay finer than the thinnest wall. For a width of 24 the centres lie at 0.05, 0.15 and so
    // on: a wall from x = 0 to 0.2 blocks two columns, while one from 0.06 to 0.14 would fall
    // between two centres and block none.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (const LevelBox* b : barriers)
                if (std::abs(centreX(c) - b->center.x) < b->size.x / 2 &&
                    std::abs(centreZ(r) - b->center.z) < b->size.z / 2) {
                    at(c, r) = 1;
                    break;
                }

    // Used as a stack of reached cells whose neighbours are still to be looked at. The order of
    // visits doesn't matter, since only reachability counts, and no recursion is needed for tens
    // of thousands of cells.
    std::vector<std::pair<int, int>> open;
    // The inverse of centreX and centreZ: for a width of 24, x = 0.05 gives (0.05 + 13) / 0.1 =
    // 130.5, hence column 130, whose centre is 0.05 again. A point outside the grid, in a blocked
    // cell or in a cell already reached adds nothing.
    auto seed = [&](Vector3 p) {
        const int c = static_cast<int>(std::floor((p.x + halfW + margin) / kClosureCell));
        const int r = static_cast<int>(std::floor((p.z + halfD + margin) / kClosureCell));
        if (c >= 0 && c < cols && r >= 0 && r < rows && at(c, r) == 0) {
            at(c, r) = 2;
            open.emplace_back(c, r);
        }
    };
    seed(s.floorTrigger.center);
    // The spawn may lie in a part of the lobby that walls separate from the floor volume, so it
    // gets a fill of its own. If both lie in the same area the second fill costs nothing extra.
    if (n == 0) seed(level.lobby.playerSpawn.position);
    while (!open.empty()) {
        const auto [c, r] = open.back();
        open.pop_back();
        const float x = centreX(c), z = centreZ(r);
        // Tested when a cell is taken from the stack, on its centre. For a width of 24, the first
        // column that counts as outside is the one centred at 12.05.
        if (std::abs(x) > halfW || std::abs(z) > halfD) {
            std::ostringstream where;
            where << "(" << std::round(x * 10) / 10 << ", " << std::round(z * 10) / 10 << ")";
            e.Fail(Index("storeys", n) + ".walls",
                   "the storey is open to the outside near " + where.str() +
                       ": close it inside the footprint with a wall (outer, inner or invisible)");
            // One leak is enough: Errors would ignore a second one, and going on would only fill
            // the rest of the ring.
            return;
        }
        // Only the four side neighbours are followed. With diagonal steps the fill could slip
        // between two blocked cells that touch at a corner and report a leak nobody could walk
        // through.
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nc >= cols || nr < 0 || nr >= rows || at(nc, nr) != 0) continue;
            // Marked when it is pushed, not when it is popped, so a cell enters the stack at most
            // once and the loop is bounded by the size of the grid.
            at(nc, nr) = 2;
            open.emplace_back(nc, nr);
        }
    }
}

// ---- unlock zones

Engine::PrimitiveShape ReadShape(const Value& v) {
    // The names are matched exactly and in lower case. Box is returned after a failure merely to
    // have a value.
    const std::string s = v.String();
    const std::pair<const char*, Engine::PrimitiveShape> shapes[] = {
        {"box", Engine::PrimitiveShape::Box},
        {"cylinder", Engine::PrimitiveShape::Cylinder},
        {"capsule", Engine::PrimitiveShape::Capsule},
        {"sphere", Engine::PrimitiveShape::Sphere}};
    for (const auto& [name, shape] : shapes)
        if (s == name) return shape;
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "unknown shape \"" + s + "\" (expected box, cylinder, capsule or sphere)");
    return Engine::PrimitiveShape::Box;
}

// Unlike a LevelBox, a piece has to state its colour, as it belongs to no palette role to fall
// back on. The shape may be left out and is then a box.
LevelPiece ReadPiece(const Value& v) {
    LevelPiece piece;
    Object o(v);
    if (auto name = o.Optional("name")) piece.box.name = name->String();
    if (auto shape = o.Optional("shape")) piece.shape = ReadShape(*shape);
    piece.box.center = o.Vec3("center");
    piece.box.size = o.Vec3("size");
    if (!o.errors().failed() && !(piece.box.size.x > 0 && piece.box.size.y > 0 && piece.box.size.z > 0))
        o.errors().Fail(Join(o.path(), "size"), "every edge must be greater than 0");
    piece.box.color = o.Field("color").Colour();
    o.Finish();
    return piece;
}

// Paid and ad-gated zones share their name, id, storey, patch and thing; each reads its own
// fields between these, in the order the errors are reported.

template <class Zone>
void ReadZoneIdentity(Object& o, Zone& z) {
    // Works for any zone type with name, eventId and storey. It doesn't call Finish; the reader of
    // the particular zone does so after it has read its own fields as well.
    Errors& e = o.errors();
    const std::string& p = o.path();
    z.name = o.Field("name").String();
    if (!e.failed() && z.name.empty()) e.Fail(Join(p, "name"), "must not be empty");
    z.eventId = o.Field("eventId").String();
    if (!e.failed() && z.eventId.empty()) e.Fail(Join(p, "eventId"), "must not be empty");
    // Without this key the zone stays on storey 0, the lobby. The upper bound follows
    // kStoreyCount, so the highest storey allowed is 25.
    if (auto storey = o.Optional("storey")) {
        z.storey = storey->Integer();
        if (!e.failed() && (z.storey < 0 || z.storey >= LevelFile::kStoreyCount))
            e.Fail(Join(p, "storey"), "must be between 0 and " + std::to_string(LevelFile::kStoreyCount - 1));
    }
}

// Passes the field's current value as the fallback, so the default size is kept in one place, the
// struct itself. A default goes through the same check as a value from the file.
template <class Zone>
void ReadZonePatch(Object& o, Zone& z) {
    z.position = o.Vec3("position");
    z.width = o.Number("width", z.width);
    Positive(o.errors(), Join(o.path(), "width"), z.width);
    z.depth = o.Number("depth", z.depth);
    Positive(o.errors(), Join(o.path(), "depth"), z.depth);
}

// Reads where the porter is put, where the thing stands and what it looks like. Both lists need an
// entry: ReadPoints checks the exit points, and the pieces are checked here after the loop.
template <class Zone>
void ReadZoneThing(Object& o, Zone& z) {
    z.exitPoints = ReadPoints(o.Field("exitPoints"), 1);
    z.fixture = ReadPoint(o.Field("fixture"));
    const Value pieces = o.Field("pieces");
    for (const Value& piece : pieces.Elements()) z.pieces.push_back(ReadPiece(piece));
    if (!o.errors().failed() && z.pieces.empty())
        o.errors().Fail(pieces.path(), "expected at least 1 entry, got 0");
}

// Names find the zones in scripts and event ids key their saves: two zones sharing either
// would read and overwrite each other's progress. `names` and `ids` hold those already taken.
template <class Zone>
std::vector<Zone> ReadZoneList(const Value& v, Zone (*read)(const Value&), std::set<std::string> names = {},
                               std::set<std::string> ids = {}) {
    std::vector<Zone> zones;
    const auto entries = v.Elements();
    // Stops at the first failure, since each later entry would only produce a default zone.
    for (std::size_t i = 0; i < entries.size() && !v.errors().failed(); ++i) {
        zones.push_back(read(entries[i]));
        // A zone that failed to read may have no name or id, so it must not reach the duplicate
        // test below.
        if (v.errors().failed()) break;
        // insert reports through its second member whether the name was new. The later of two
        // equal entries is blamed: if the first two zones share a name, the message points at
        // index 1. The id is looked at only when the name passed.
        if (!names.insert(zones.back().name).second)
            v.errors().Fail(Join(Index(v.path(), i), "name"), "\"" + zones.back().name + "\" is used twice");
        else if (!ids.insert(zones.back().eventId).second)
            v.errors().Fail(Join(Index(v.path(), i), "eventId"),
                            "\"" + zones.back().eventId + "\" is used twice");
    }
    return zones;
}

// The price is read between the identity and the patch, and the interval between the patch and the
// thing. Finish has to come last, because the shared readers take their fields from the same
// object.
LevelUnlockZone ReadUnlockZone(const Value& v) {
    LevelUnlockZone z;
    Object o(v);
    Errors& e = o.errors();
    const std::string& p = o.path();
    ReadZoneIdentity(o, z);
    z.price = o.Field("price").Integer();
    if (!e.failed() && z.price < 0) e.Fail(Join(p, "price"), "must be 0 or more");
    ReadZonePatch(o, z);
    z.unlockInterval = o.Number("unlockInterval", z.unlockInterval);
    if (!e.failed() && z.unlockInterval < 0) e.Fail(Join(p, "unlockInterval"), "must be 0 or more");
    ReadZoneThing(o, z);
    o.Finish();
    return z;
}

std::vector<LevelUnlockZone> ReadUnlockZones(const Value& v) {
    // The zone type is deduced from the reader passed in. No names or ids are taken yet, so paid
    // zones are compared only with each other.
    return ReadZoneList(v, &ReadUnlockZone);
}

// Longer than any sensible dwell; a typo in minutes must not make a zone unusable.
constexpr float kMaxAdZoneDwell = 600.0f;

LevelAdZone ReadAdZone(const Value& v) {
    LevelAdZone z;
    Object o(v);
    Errors& e = o.errors();
    ReadZoneIdentity(o, z);
    z.requiredTime = o.Number("requiredTime", z.requiredTime);
    // Both ends are allowed: 0 needs no standing still at all, and 600 is the longest dwell
    // accepted.
    if (!e.failed() && !(z.requiredTime >= 0 && z.requiredTime <= kMaxAdZoneDwell))
        e.Fail(Join(o.path(), "requiredTime"), "must be seconds from 0 up to 600");
    if (auto save = o.Optional("shouldSave")) z.shouldSave = save->Boolean();
    ReadZonePatch(o, z);
    ReadZoneThing(o, z);
    o.Finish();
    return z;
}

// An ad zone keys its save and its reward type with its event id: one shared with any other
// zone, paid or ad-gated, would open with the other's video and overwrite its state.
std::vector<LevelAdZone> ReadAdZones(const Value& v, const std::vector<LevelUnlockZone>& paid) {
    // Starting from what the paid zones use makes this depend on them: they must have been read
    // before the ad zones, or a clash between the two kinds would go unnoticed.
    std::set<std::string> names, ids;
    for (const LevelUnlockZone& z : paid) {
        names.insert(z.name);
        ids.insert(z.eventId);
    }
    return ReadZoneList(v, &ReadAdZone, std::move(names), std::move(ids));
}

// Reads an optional integer with both bounds included. When the key is absent, the value keeps
// what the caller put in it and that default is not checked against the bounds.
void IntegerIn(Object& o, const char* key, int& value, int low, int high) {
    auto v = o.Optional(key);
    if (!v) return;
    value = v->Integer();
    if (!o.errors().failed() && (value < low || value > high))
        o.errors().Fail(Join(o.path(), key),
                        "must be between " + std::to_string(low) + " and " + std::to_string(high));
}

// The carried luggage and the reception counter; every field is optional.
void ReadCarry(const Value& v, LevelCarry& c) {
    Object o(v);
    Errors& e = o.errors();
    IntegerIn(o, "stackLimit", c.stackLimit, 1, 100);
    IntegerIn(o, "columnWeight", c.columnWeight, 1, 1000);
    if (auto a = o.Optional("anchor")) c.anchor = a->Vec3();
    if (auto size = o.Optional("suitcaseSize")) {
        c.suitcaseSize = size->Vec3();
        if (!e.failed() && !(c.suitcaseSize.x > 0 && c.suitcaseSize.y > 0 && c.suitcaseSize.z > 0))
            e.Fail(size->path(), "every edge must be greater than 0");
    }
    IntegerIn(o, "suitcaseWeight", c.suitcaseWeight, 0, 1000);
    if (auto colors = o.Optional("suitcaseColors")) {
        // A list in the file replaces the built-in colours instead of adding to them. An empty
        // list would leave no colour to pick, hence the check after the loop.
        c.suitcaseColors.clear();
        for (const Value& colour : colors->Elements()) c.suitcaseColors.push_back(colour.Colour());
        if (!e.failed() && c.suitcaseColors.empty())
            e.Fail(colors->path(), "expected at least 1 entry, got 0");
    }
    if (auto desk = o.Optional("desk")) c.desk = ReadBox(*desk);
    if (auto start = o.Optional("stackStart")) c.stackStart = start->Vec3();
    IntegerIn(o, "stackLimitX", c.stackLimitX, 1, 20);
    IntegerIn(o, "stackLimitY", c.stackLimitY, 1, 20);
    // 400 is 20 x 20, the most that the two limits above can ever allow. The limit that fits this
    // particular desk is tested next.
    IntegerIn(o, "counterFill", c.counterFill, 0, 400);
    // Also applies when counterFill is left out. The defaults hold 8 on 3 x 4 = 12 places; a file
    // that sets only stackLimitX to 1 leaves 4 places and fails here until it lowers counterFill
    // too.
    if (!e.failed() && c.counterFill > c.stackLimitX * c.stackLimitY)
        e.Fail(Join(o.path(), "counterFill"), "must be at most stackLimitX x stackLimitY (" +
                                                  std::to_string(c.stackLimitX * c.stackLimitY) + ")");
    if (auto zone = o.Optional("pickupZone")) c.pickupZone = ReadBox(*zone);
    c.handOffInterval = o.Number("handOffInterval", c.handOffInterval);
    if (!e.failed() && !(c.handOffInterval > 0 && c.handOffInterval <= 10))
        e.Fail(Join(o.path(), "handOffInterval"), "must be greater than 0 and at most 10");
    o.Finish();
}

// ---- money piles

LevelMoneyPile ReadMoneyPile(const Value& v) {
    LevelMoneyPile pile;
    Object o(v);
    Errors& e = o.errors();
    const std::string& p = o.path();
    pile.name = o.Field("name").String();
    if (!e.failed() && pile.name.empty()) e.Fail(Join(p, "name"), "must not be empty");
    IntegerIn(o, "storey", pile.storey, 0, LevelFile::kStoreyCount - 1);
    // Position and yaw stand directly in the pile's object, not in a nested point, so they are
    // read singly with the same range for the yaw as in ReadPoint.
    pile.point.position = o.Vec3("position");
    pile.point.yaw = o.Number("yaw", 0.0f);
    if (!e.failed() && std::abs(pile.point.yaw) > 360.0f)
        e.Fail(Join(p, "yaw"), "must be between -360 and 360");
    IntegerIn(o, "limitX", pile.limitX, 1, 10);
    IntegerIn(o, "limitY", pile.limitY, 1, 20);
    if (auto area = o.Optional("area")) {
        pile.area = area->Vec3();
        if (!e.failed() && !(pile.area.x > 0 && pile.area.y > 0 && pile.area.z > 0))
            e.Fail(area->path(), "every edge must be greater than 0");
    }
    IntegerIn(o, "seedBundles", pile.seedBundles, 0, 60);
    IntegerIn(o, "seedValue", pile.seedValue, 0, 1000000);
    IntegerIn(o, "tipValue", pile.tipValue, 0, 1000000);
    pile.tipInterval = o.Number("tipInterval", pile.tipInterval);
    if (!e.failed() && !(pile.tipInterval > 0 && pile.tipInterval <= 3600))
        e.Fail(Join(p, "tipInterval"), "must be greater than 0 and at most 3600");
    IntegerIn(o, "tipUpTo", pile.tipUpTo, 1, 60);
    o.Finish();
    return pile;
}

// Fills the struct in place, so the bundle keeps its default size and the list stays empty when
// the keys are absent.
void ReadMoneyPiles(const Value& v, LevelMoneyPiles& m) {
    Object o(v);
    Errors& e = o.errors();
    if (auto size = o.Optional("bundleSize")) {
        m.bundleSize = size->Vec3();
        if (!e.failed() && !(m.bundleSize.x > 0 && m.bundleSize.y > 0 && m.bundleSize.z > 0))
            e.Fail(size->path(), "every edge must be greater than 0");
    }
    // Scripts find a pile by its name.
    std::set<std::string> names;
    if (auto piles = o.Optional("piles")) {
        const auto entries = piles->Elements();
        // Names must differ among the piles only; the zones keep sets of their own and are not
        // compared with these. The second of two equal names is the one reported.
        for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
            m.piles.push_back(ReadMoneyPile(entries[i]));
            if (!e.failed() && !names.insert(m.piles.back().name).second)
                e.Fail(Join(Index(piles->path(), i), "name"),
                       "\"" + m.piles.back().name + "\" is used twice");
        }
    }
    o.Finish();
}

LevelDoor ReadDoor(const Value& v) {
    LevelDoor d;
    Object o(v);
    Errors& e = o.errors();
    const std::string kind = o.Field("kind").String();
    if (!e.failed() && kind != "slide" && kind != "swing")
        e.Fail(Join(o.path(), "kind"), "expected \"slide\" or \"swing\", got \"" + kind + "\"");
    // Any other text than the two known kinds has failed above, so false means a swinging door in
    // each level that loads.
    d.sliding = kind == "slide";
    d.position = ReadPoint(o.Field("at"));
    d.width = o.Number("width", d.width);
    Positive(e, Join(o.path(), "width"), d.width);
    d.height = o.Number("height", d.height);
    Positive(e, Join(o.path(), "height"), d.height);
    // Both flags are accepted on either kind of door, so a swinging door may carry shouldBlock
    // without an error.
    if (auto b = o.Optional("shouldBlock")) d.shouldBlock = b->Boolean();
    if (auto b = o.Optional("openInside")) d.openInside = b->Boolean();
    o.Finish();
    return d;
}

// The type is passed in because the file states it as the key of the candidate, not as a field
// inside it.
LevelCandidate ReadCandidate(const Value& v, FloorType type) {
    LevelCandidate c;
    c.type = type;
    Object o(v);
    if (auto pieces = o.Optional("pieces"))
        for (const Value& piece : pieces->Elements()) c.pieces.push_back(ReadPiece(piece));
    // A minimum of 0 lets the lists be empty. Only utility floors are held to having stations, in
    // the check further down.
    if (auto f = o.Optional("figures")) c.figures = ReadPoints(*f, 0);
    if (auto f = o.Optional("sourceStations")) c.sourceStations = ReadPoints(*f, 0);
    if (auto f = o.Optional("processStations")) c.processStations = ReadPoints(*f, 0);
    if (auto doors = o.Optional("doors"))
        for (const Value& door : doors->Elements()) c.doors.push_back(ReadDoor(door));
    // One station of each sort is needed; a utility floor with three sources and no process
    // station still fails. The candidate itself is reported, since either list may be the missing
    // one.
    if (!o.errors().failed() && GamePlay::FloorSystem::IsUtilityFloor(type) &&
        (c.sourceStations.empty() || c.processStations.empty()))
        o.errors().Fail(o.path(), "a utility floor needs at least one source and one process station site");
    o.Finish();
    return c;
}

LevelFloorSelector ReadSelector(const Value& v) {
    LevelFloorSelector s;
    Object o(v);
    Errors& e = o.errors();
    s.storey = o.Field("storey").Integer();
    // The lowest value is 2 because the site of storey N stands on storey N - 1, and storeys 0 and
    // 1 are open from the start.
    if (!e.failed() && (s.storey < 2 || s.storey >= LevelFile::kStoreyCount))
        e.Fail(Join(o.path(), "storey"),
               "must be between 2 and " + std::to_string(LevelFile::kStoreyCount - 1));
    s.position = o.Vec3("position");
    s.width = o.Number("width", s.width);
    Positive(e, Join(o.path(), "width"), s.width);
    s.depth = o.Number("depth", s.depth);
    Positive(e, Join(o.path(), "depth"), s.depth);
    {
        Object cam(o.Field("camera"));
        s.cameraPosition = cam.Vec3("position");
        s.cameraLookAt = cam.Vec3("lookAt");
        // Two coinciding points give the camera no direction to look in. Anything closer than 0.01
        // units counts as the same point.
        if (!e.failed() && Vector3::Distance(s.cameraPosition, s.cameraLookAt) < 0.01f)
            e.Fail(Join(cam.path(), "lookAt"), "must differ from the camera position");
        cam.Finish();
    }
    o.Finish();
    return s;
}

// Every candidate a storey lists needs its structure, and every storey above 1 exactly one
// site: a storey without one could never be built, and two would build it twice.
LevelFloorBuilding ReadFloorBuilding(const Value& v, const std::vector<LevelStorey>& storeys) {
    LevelFloorBuilding b;
    Object o(v);
    Errors& e = o.errors();
    {
        const Value candidates = o.Field("candidates");
        // The object is used as a map whose keys are the kind names, which also rules out two
        // structures of one kind. Finish reports a key that names none of the kinds tried here.
        Object types(candidates);
        // The candidates end up in the order of this list, whatever their order in the file. NONE
        // is left out, so a structure for it is refused as an unknown field.
        for (FloorType t :
             {FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM})
            if (auto c = types.Optional(GamePlay::FloorSystem::ToString(t)))
                b.candidates.push_back(ReadCandidate(*c, t));
        types.Finish();
    }
    const Value selectors = o.Field("selectors");
    std::set<int> seen;
    const auto entries = selectors.Elements();
    for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
        b.selectors.push_back(ReadSelector(entries[i]));
        // This test allows at most one site per storey and the loop after it demands at least one.
        // Together they leave exactly 24 selectors, for storeys 2 to 25, in any order.
        if (!e.failed() && !seen.insert(b.selectors.back().storey).second)
            e.Fail(Join(Index(selectors.path(), i), "storey"),
                   std::to_string(b.selectors.back().storey) + " has a site already");
    }
    for (int n = 2; n < LevelFile::kStoreyCount && !e.failed(); ++n)
        if (!seen.count(n)) e.Fail(selectors.path(), "storey " + std::to_string(n) + " has no site");
    // Starts at 2, so kinds listed on storeys 0 and 1 are not compared with the structures. Needs
    // the storeys to be complete, which is why Read handles them before this section.
    for (std::size_t n = 2; n < storeys.size() && !e.failed(); ++n)
        for (std::size_t i = 0; i < storeys[n].candidates.size(); ++i)
            if (!b.CandidateOf(storeys[n].candidates[i]))
                e.Fail(Index(Join(Index("storeys", n), "candidates"), i),
                       GamePlay::FloorSystem::ToString(storeys[n].candidates[i]) +
                           " has no structure in floorBuilding.candidates");
    o.Finish();
    return b;
}

// ---- elevators

void Range(Errors& e, const std::string& path, float v, float lo, float hi) {
    // Both bounds belong to the range. Limits that leave out an end, such as a field of view, are
    // tested by hand in their readers.
    if (!e.failed() && !(v >= lo && v <= hi))
        e.Fail(path, "must be between " + FormatNumber(lo) + " and " + FormatNumber(hi));
}

// Carries no name, id or storey, unlike the zones on a storey's floor: its position in the list of
// stops tells which storey it belongs to.
LevelElevatorZone ReadElevatorZone(const Value& v) {
    LevelElevatorZone z;
    Object o(v);
    Errors& e = o.errors();
    const std::string& p = o.path();
    z.position = o.Vec3("position");
    z.width = o.Number("width", z.width);
    Positive(e, Join(p, "width"), z.width);
    z.depth = o.Number("depth", z.depth);
    Positive(e, Join(p, "depth"), z.depth);
    z.requiredTime = o.Number("requiredTime", z.requiredTime);
    if (!e.failed() && z.requiredTime < 0) e.Fail(Join(p, "requiredTime"), "must be 0 or more");
    if (auto save = o.Optional("shouldSave")) z.shouldSave = save->Boolean();
    z.exitPoints = ReadPoints(o.Field("exitPoints"), 1);
    o.Finish();
    return z;
}

LevelElevators ReadElevators(const Value& v) {
    LevelElevators el;
    Object o(v);
    Errors& e = o.errors();
    el.fadeTime = o.Number("fadeTime", el.fadeTime);
    // The path is written out in full here and below, so it is right only while this section sits
    // at the root under "elevators".
    Range(e, "elevators.fadeTime", el.fadeTime, 0, 10);
    if (auto colour = o.Optional("fadeColor")) el.fadeColor = colour->Colour();
    {
        Object cam(o.Field("camera"));
        el.cameraFollowOffset = cam.Vec3("followOffset");
        el.cameraLookAtOffset = cam.Vec3("lookAtOffset");
        el.cameraFieldOfView = cam.Number("fieldOfView");
        if (!e.failed() && !(el.cameraFieldOfView > 0 && el.cameraFieldOfView < 180))
            e.Fail("elevators.camera.fieldOfView", "must be between 0 and 180 (exclusive)");
        el.cameraBlendIn = cam.Number("blendIn", el.cameraBlendIn);
        Range(e, "elevators.camera.blendIn", el.cameraBlendIn, 0, 10);
        cam.Finish();
    }
    const Value stops = o.Field("stops");
    const auto entries = stops.Elements();
    // The list is indexed by storey, so a shorter one would leave storeys without a stop, and one
    // entry too many or too few in the middle would shift all that follow.
    if (!e.failed() && entries.size() != LevelFile::kStoreyCount)
        e.Fail(stops.path(), "expected " + std::to_string(LevelFile::kStoreyCount) +
                                 " entries (one per storey), got " + std::to_string(entries.size()));
    for (const Value& entry : entries) {
        if (e.failed()) break;
        Object stop(entry);
        LevelElevatorStop s;
        s.zone = ReadElevatorZone(stop.Field("zone"));
        stop.Finish();
        el.stops.push_back(std::move(s));
    }
    o.Finish();
    return el;
}

// ---- rooms

LevelRoomSide ReadSide(const Value& v) {
    // The sides are those of the room's own frame, so "front" is the door wall however the slot
    // turns the room on its storey.
    const std::string s = v.String();
    const std::pair<const char*, LevelRoomSide> sides[] = {{"front", LevelRoomSide::Front},
                                                           {"back", LevelRoomSide::Back},
                                                           {"left", LevelRoomSide::Left},
                                                           {"right", LevelRoomSide::Right}};
    for (const auto& [name, side] : sides)
        if (s == name) return side;
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "unknown side \"" + s + "\" (expected front, back, left or right)");
    return LevelRoomSide::Back;
}

GamePlay::Agents::AnimationType ReadPose(const Value& v) {
    using GamePlay::Agents::AnimationType;
    const std::string s = v.String();
    // Only poses a resting guest can take are listed. An animation that exists in AnimationType
    // but not in this list is refused.
    for (AnimationType t : {AnimationType::Idle, AnimationType::Lay, AnimationType::Sit,
                            AnimationType::Sleeping, AnimationType::Working})
        if (s == GamePlay::Agents::ToString(t)) return t;
    if (!v.errors().failed())
        v.errors().Fail(v.path(),
                        "unknown pose \"" + s + "\" (expected Idle, Lay, Sit, Sleeping or Working)");
    return AnimationType::Sit;
}

// The value passed in serves as the fallback, so a caller has to hand over a field that already
// holds its default.
void PositiveField(Object& o, const char* key, float& value) {
    value = o.Number(key, value);
    Positive(o.errors(), Join(o.path(), key), value);
}

// Rest places and the luggage's landing must be inside the walls, the porter's spots in
// front of the door: a guest sent through a wall would never arrive.
bool InsideRoom(const LevelRoomTemplate& r, Vector3 p) {
    // Strict on both axes: in a room 5 wide, x = 2.4 is inside and x = 2.5, on the edge, is not.
    // The height is not looked at.
    return std::abs(p.x) < r.width / 2 && std::abs(p.z) < r.depth / 2;
}

LevelRoomTemplate ReadRoomTemplate(const Value& v) {
    LevelRoomTemplate r;
    Object o(v);
    Errors& e = o.errors();
    // Width and depth have to come first, since the checks on rest places, luggage, unlock patch
    // and drop zone below are all measured against them.
    PositiveField(o, "width", r.width);
    PositiveField(o, "depth", r.depth);
    PositiveField(o, "lowWallHeight", r.lowWallHeight);
    for (const Value& w : o.Field("walls").Elements()) {
        // Read field by field, not through ReadBox, because the wall's object also holds "side",
        // which ReadBox would report as unknown. The colour is required here as well.
        Object wall(w);
        LevelRoomWall out;
        out.side = ReadSide(wall.Field("side"));
        if (auto name = wall.Optional("name")) out.box.name = name->String();
        out.box.center = wall.Vec3("center");
        out.box.size = wall.Vec3("size");
        if (!e.failed() && !(out.box.size.x > 0 && out.box.size.y > 0 && out.box.size.z > 0))
            e.Fail(Join(wall.path(), "size"), "every edge must be greater than 0");
        out.box.color = wall.Field("color").Colour();
        wall.Finish();
        r.walls.push_back(out);
    }
    {
        Object door(o.Field("door"));
        r.door.hinge = door.Vec3("hinge");
        PositiveField(door, "width", r.door.width);
        PositiveField(door, "height", r.door.height);
        PositiveField(door, "thickness", r.door.thickness);
        if (auto c = door.Optional("color")) r.door.color = c->Colour();
        if (auto c = door.Optional("frameColor")) r.door.frameColor = c->Colour();
        door.Finish();
    }
    const Value pieces = o.Field("pieces");
    for (const Value& piece : pieces.Elements()) {
        // The same fields as in ReadPiece plus "solid", which the Finish of ReadPiece would
        // reject. A change to the piece format has to be made in both places.
        Object po(piece);
        LevelRoomPiece out;
        if (auto name = po.Optional("name")) out.piece.box.name = name->String();
        if (auto shape = po.Optional("shape")) out.piece.shape = ReadShape(*shape);
        out.piece.box.center = po.Vec3("center");
        out.piece.box.size = po.Vec3("size");
        if (!e.failed() &&
            !(out.piece.box.size.x > 0 && out.piece.box.size.y > 0 && out.piece.box.size.z > 0))
            e.Fail(Join(po.path(), "size"), "every edge must be greater than 0");
        out.piece.box.color = po.Field("color").Colour();
        if (auto solid = po.Optional("solid")) out.solid = solid->Boolean();
        po.Finish();
        r.pieces.push_back(out);
    }
    if (!e.failed() && r.pieces.empty()) e.Fail(pieces.path(), "expected at least 1 entry, got 0");
    const Value places = o.Field("restPlaces");
    const auto placeEntries = places.Elements();
    for (const Value& place : placeEntries) {
        Object po(place);
        LevelRestPlace out;
        out.name = po.Field("name").String();
        if (!e.failed() && out.name.empty()) e.Fail(Join(po.path(), "name"), "must not be empty");
        out.point.position = po.Vec3("position");
        out.point.yaw = po.Number("yaw", 0.0f);
        if (!e.failed() && std::abs(out.point.yaw) > 360.0f)
            e.Fail(Join(po.path(), "yaw"), "must be between -360 and 360");
        out.pose = ReadPose(po.Field("pose"));
        // The room's frame has its origin in the middle, so half the width and half the depth are
        // the limits. With the default room of 5 by 5.5 they are 2.5 and 2.75.
        if (!e.failed() && !InsideRoom(r, out.point.position))
            e.Fail(Join(po.path(), "position"), "must lie inside the room (|x| < width/2, |z| < depth/2)");
        po.Finish();
        r.restPlaces.push_back(out);
    }
    if (!e.failed() && r.restPlaces.empty()) e.Fail(places.path(), "expected at least 1 entry, got 0");
    const Value luggage = o.Field("luggagePlace");
    r.luggagePlace = ReadPoint(luggage);
    if (!e.failed() && !InsideRoom(r, r.luggagePlace.position))
        e.Fail(Join(luggage.path(), "position"), "must lie inside the room (|x| < width/2, |z| < depth/2)");
    r.plate = o.Vec3("plate");
    {
        Object zone(o.Field("unlockZone"));
        r.zonePosition = zone.Vec3("position");
        PositiveField(zone, "width", r.zoneWidth);
        PositiveField(zone, "depth", r.zoneDepth);
        r.zoneExit = ReadPoint(zone.Field("exitPoint"));
        // The front wall is at -depth/2, and further out means a smaller z. For a room 5.5 deep
        // and a patch 1.6 deep, the centre has to be at z = -2.75 - 0.8 = -3.55 or less; at
        // exactly that value the patch touches the room, which is allowed.
        if (!e.failed() && r.zonePosition.z + r.zoneDepth / 2 > -r.depth / 2)
            e.Fail(Join(zone.path(), "position"),
                   "the patch must lie in front of the room (z + depth/2 <= -depth/2 of the room)");
        zone.Finish();
    }
    const Value drop = o.Field("dropZone");
    r.dropZone = ReadBox(drop);
    // Tests only the edge farthest out from the room. In a room 5.5 deep it may reach z = -2.75 -
    // 3 = -5.75, so a box 2 deep can be centred no further out than -4.75.
    if (!e.failed() && r.dropZone.center.z - r.dropZone.size.z / 2 < -r.depth / 2 - 3.0f)
        e.Fail(Join(drop.path(), "center"), "must stand at the door (within 3 units in front of the room)");
    {
        Object pile(o.Field("moneyPile"));
        r.moneyPile = pile.Vec3("position");
        r.moneyPileYaw = pile.Number("yaw", 0.0f);
        if (!e.failed() && std::abs(r.moneyPileYaw) > 360.0f)
            e.Fail(Join(pile.path(), "yaw"), "must be between -360 and 360");
        IntegerIn(pile, "columns", r.moneyColumns, 1, 20);
        IntegerIn(pile, "rows", r.moneyRows, 1, 20);
        if (auto size = pile.Optional("zoneSize")) {
            r.moneyZoneSize = size->Vec3();
            if (!e.failed() && !(r.moneyZoneSize.x > 0 && r.moneyZoneSize.y > 0 && r.moneyZoneSize.z > 0))
                e.Fail(size->path(), "every edge must be greater than 0");
        }
        pile.Finish();
    }
    o.Finish();
    return r;
}

// A slot's floor plan: the room's rectangle turned by its yaw (bounding box).
std::pair<Vector3, Vector3> SlotBounds(const LevelRoomTemplate& r, const LevelRoomSlot& slot) {
    // The yaw is given in degrees, while the standard sine and cosine take radians.
    const float a = slot.point.yaw * 0.017453292519943295f;
    // Absolute values, because the box is the same size whichever way the room is turned; a
    // negative cosine would otherwise make it shrink.
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // A quarter turn swaps the extents: 5 by 5.5 at 90 degrees gives half sizes of 2.75 in x and
    // 2.5 in z. At 45 degrees both are about 3.71, larger than the room itself, so the checks that
    // use this are on the strict side for slanted rooms.
    const float hx = (r.width * c + r.depth * s) / 2, hz = (r.width * s + r.depth * c) / 2;
    const Vector3 at = slot.point.position;
    return {{at.x - hx, 0, at.z - hz}, {at.x + hx, 0, at.z + hz}};
}

LevelRoomLayout ReadRoomLayout(const Value& v, const LevelFile& level) {
    LevelRoomLayout layout;
    Object o(v);
    Errors& e = o.errors();
    // Read before the slots, since the size of the one shared room decides how much floor each
    // slot takes.
    layout.room = ReadRoomTemplate(o.Field("room"));
    const Value slots = o.Field("slots");
    const auto entries = slots.Elements();
    constexpr std::size_t kMaxRooms = 5;  // the economy prices rooms 1 to 5 of a storey
    if (!e.failed() && (entries.empty() || entries.size() > kMaxRooms))
        e.Fail(slots.path(), "expected 1 to 5 entries, got " + std::to_string(entries.size()));
    std::set<std::string> numbers;
    for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
        Object so(entries[i]);
        LevelRoomSlot slot;
        slot.roomNo = so.Field("roomNo").String();
        // Accepts exactly "01" to "05"; the size is tested first, so the two characters are there
        // when they are compared.
        const bool twoDigits = slot.roomNo.size() == 2 && slot.roomNo[0] == '0' && slot.roomNo[1] >= '1' &&
                               slot.roomNo[1] <= '5';
        if (!e.failed() && !twoDigits)
            e.Fail(Join(so.path(), "roomNo"), "expected \"01\" to \"05\", got \"" + slot.roomNo + "\"");
        if (!e.failed() && !numbers.insert(slot.roomNo).second)
            e.Fail(Join(so.path(), "roomNo"), "\"" + slot.roomNo + "\" is used twice");
        slot.point.position = so.Vec3("position");
        slot.point.yaw = so.Number("yaw", 0.0f);
        if (!e.failed() && std::abs(slot.point.yaw) > 360.0f)
            e.Fail(Join(so.path(), "yaw"), "must be between -360 and 360");
        so.Finish();
        // Leaves before the geometry checks, which would otherwise work on a slot that was only
        // partly read.
        if (e.failed()) break;
        const auto [lo, hi] = SlotBounds(layout.room, slot);
        // The 0.01 lets a room stand flush with the footprint although the sine and cosine are
        // rounded. In a footprint 24 wide, an unturned room 5 wide can be centred up to about x =
        // 9.5.
        if (std::abs(lo.x) > level.footprintWidth / 2 + 0.01f ||
            std::abs(hi.x) > level.footprintWidth / 2 + 0.01f ||
            std::abs(lo.z) > level.footprintDepth / 2 + 0.01f ||
            std::abs(hi.z) > level.footprintDepth / 2 + 0.01f)
            e.Fail(Join(Index(slots.path(), i), "position"), "the room reaches outside the footprint");
        // Compares with the earlier slots only, which covers each pair once. The comparisons are
        // strict, so rooms that share an edge exactly do not overlap.
        for (std::size_t j = 0; j < layout.slots.size() && !e.failed(); ++j) {
            const auto [olo, ohi] = SlotBounds(layout.room, layout.slots[j]);
            if (lo.x < ohi.x && hi.x > olo.x && lo.z < ohi.z && hi.z > olo.z)
                e.Fail(Join(Index(slots.path(), i), "position"),
                       "the room overlaps the room of slots[" + std::to_string(j) + "]");
        }
        layout.slots.push_back(slot);
    }
    o.Finish();
    return layout;
}

// A wall of the storey's plan or a piece of its rooms candidate standing in a room would cut
// it (the rooms are built from one description on every room storey); touching is fine.
void CheckRoomsFit(const LevelFile& level, Errors& e) {
    using GamePlay::FloorSystem::FloorType;
    // Relies on the storeys, the floor building and the room layout all being read, and so runs at
    // the very end of Read.
    const LevelRoomLayout& layout = level.roomLayout;
    if (!layout.present()) return;
    // Shrinks each room by 0.01 on its sides so that a flush wall passes. Against a room from x =
    // -2.5 to 2.5, a wall from 2.5 to 2.7 is fine and one from 2.4 to 2.6 is reported if it also
    // meets the room in z. Heights are ignored, so a beam above a room counts as well.
    const auto cuts = [&](const LevelBox& b, const std::string& path) {
        constexpr float kTouch = 0.01f;
        for (std::size_t i = 0; i < layout.slots.size() && !e.failed(); ++i) {
            const auto [lo, hi] = SlotBounds(layout.room, layout.slots[i]);
            if (b.center.x - b.size.x / 2 < hi.x - kTouch && b.center.x + b.size.x / 2 > lo.x + kTouch &&
                b.center.z - b.size.z / 2 < hi.z - kTouch && b.center.z + b.size.z / 2 > lo.z + kTouch)
                e.Fail(path, "stands in the room of roomLayout.slots[" + std::to_string(i) + "]");
        }
    };
    bool candidates = false;
    // Begins at storey 1, because the lobby has no rooms.
    for (std::size_t n = 1; n < level.storeys.size() && !e.failed(); ++n) {
        const LevelStorey& storey = level.storeys[n];
        // From storey 2 up a storey can become a rooms floor later, through its candidates, so the
        // kind it starts with is not enough to tell.
        const bool candidate = n >= 2 && std::find(storey.candidates.begin(), storey.candidates.end(),
                                                   FloorType::ROOMS) != storey.candidates.end();
        if (storey.type != FloorType::ROOMS && !candidate) continue;
        candidates = candidates || candidate;
        for (std::size_t k = 0; k < storey.innerWalls.size(); ++k)
            cuts(storey.innerWalls[k],
                 "storeys[" + std::to_string(n) + "].walls.inner[" + std::to_string(k) + "]");
    }
    // The candidate's pieces are the same on each storey, so one pass covers them all. It is
    // skipped when no storey offers rooms as a candidate.
    if (const LevelCandidate* c = level.floorBuilding.CandidateOf(FloorType::ROOMS); c && candidates)
        for (std::size_t k = 0; k < c->pieces.size() && !e.failed(); ++k)
            cuts(c->pieces[k].box, "floorBuilding.candidates.ROOMS.pieces[" + std::to_string(k) + "]");
}

// The guests; every field is optional. The spawner sends leaders to the first two walk points.
void ReadGuests(const Value& v, LevelFile& level) {
    // Takes the whole level, not just the guests, because the last check needs the lobby's walk
    // points.
    LevelGuests& g = level.guests;
    // The section being there is what counts: an empty object is enough to bring guests with all
    // the default values.
    g.present = true;
    Object o(v);
    Errors& e = o.errors();
    if (auto sizes = o.Optional("groupSizes")) {
        // The given sizes replace the built-in 1, 2, 3; they are not added to them.
        g.groupSizes.clear();
        const auto entries = sizes->Elements();
        for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
            const int n = entries[i].Integer();
            if (!e.failed() && (n < 1 || n > 6)) e.Fail(Index(sizes->path(), i), "must be between 1 and 6");
            g.groupSizes.push_back(n);
        }
        if (!e.failed() && g.groupSizes.empty()) e.Fail(sizes->path(), "expected at least 1 entry, got 0");
    }
    // The pairs are copied, but each holds a pointer to the level's own list, so clearing and
    // filling it changes the guests directly.
    for (auto [key, list] :
         {std::pair{"clothingColors", &g.clothingColors}, std::pair{"skinColors", &g.skinColors}})
        if (auto colors = o.Optional(key)) {
            list->clear();
            for (const Value& colour : colors->Elements()) list->push_back(colour.Colour());
            if (!e.failed() && list->empty()) e.Fail(colors->path(), "expected at least 1 entry, got 0");
        }
    // Zero is excluded and the upper limit included. The field's default is the fallback when the
    // key is absent.
    auto numberIn = [&](const char* key, float& value, float high) {
        value = o.Number(key, value);
        if (!e.failed() && !(value > 0 && value <= high))
            e.Fail(Join(o.path(), key), "must be greater than 0 and at most " + FormatNumber(high));
    };
    numberIn("agentRadius", g.agentRadius, 1);
    numberIn("agentHeight", g.agentHeight, 3);
    numberIn("acceleration", g.acceleration, 100);
    IntegerIn(o, "collectCountForOnce", g.collectCountForOnce, 1, 100);
    numberIn("doorWidth", g.doorWidth, 10);
    if (auto seat = o.Optional("seatColor")) g.seatColor = seat->Colour();
    o.Finish();
    // The lobby alone is content with one walk point; only a level with guests needs two. The
    // lobby must have been read by now.
    if (!e.failed() && level.lobby.walkPoints.size() < 2)
        e.Fail("lobby.walkPoints",
               "guests need at least 2 walk points, got " + std::to_string(level.lobby.walkPoints.size()));
}

// The order of the sections matters: storeyHeight comes before the storeys' stairs, the storeys
// before floorBuilding, unlockZones before adZones, the footprint before roomLayout, and the lobby
// before guests. Each of the later ones is checked against the earlier.
LevelFile Read(const json& document, Errors& e) {
    LevelFile level;
    Object o(Value(&document, "", e));
    level.format = o.Field("format").Integer();
    // Checked before anything else, so a file with another layout is refused for its version and
    // not for some field that this layout doesn't know.
    if (!e.failed() && level.format != 1)
        e.Fail("format", "unsupported version " + std::to_string(level.format) + " (expected 1)");
    level.storeyHeight = o.Number("storeyHeight");
    Positive(e, "storeyHeight", level.storeyHeight);
    {
        Object fp(o.Field("footprint"));
        level.footprintWidth = fp.Number("width");
        Positive(e, "footprint.width", level.footprintWidth);
        level.footprintDepth = fp.Number("depth");
        Positive(e, "footprint.depth", level.footprintDepth);
        fp.Finish();
    }
    {
        Object cam(o.Field("camera"));
        level.camera.followOffset = cam.Vec3("followOffset");
        level.camera.lookAtOffset = cam.Vec3("lookAtOffset");
        level.camera.fieldOfView = cam.Number("fieldOfView");
        if (!e.failed() && !(level.camera.fieldOfView > 0 && level.camera.fieldOfView < 180))
            e.Fail("camera.fieldOfView", "must be between 0 and 180 (exclusive)");
        cam.Finish();
    }
    if (auto palette = o.Optional("palette")) ReadPalette(*palette, level.palette);
    {
        Object facade(o.Field("facade"));
        level.facade.position = facade.Vec3("position");
        level.facade.mesh = ReadBox(facade.Field("mesh"));
        facade.Finish();
    }
    level.cabinFloor = ReadBox(o.Field("cabinFloor"));
    {
        Object lobby(o.Field("lobby"));
        level.lobby.receptionCounter = ReadPoint(lobby.Field("receptionCounter"));
        level.lobby.guestSpawn = ReadPoint(lobby.Field("guestSpawn"));
        level.lobby.walkPoints = ReadPoints(lobby.Field("walkPoints"), 1);
        level.lobby.seats = ReadPoints(lobby.Field("seats"), 1);
        level.lobby.playerSpawn = ReadPoint(lobby.Field("playerSpawn"));
        lobby.Finish();
    }
    if (auto around = o.Optional("surroundings")) level.surroundings = ReadBoxes(*around);
    if (auto carry = o.Optional("carry")) ReadCarry(*carry, level.carry);
    const Value storeys = o.Field("storeys");
    const auto entries = storeys.Elements();
    // Storeys are addressed by their index all over the level, so exactly 26 entries are required,
    // including those that open only later in the game.
    if (!e.failed() && entries.size() != LevelFile::kStoreyCount)
        e.Fail("storeys", "expected " + std::to_string(LevelFile::kStoreyCount) + " entries, got " +
                              std::to_string(entries.size()));
    for (const Value& s : entries) {
        if (e.failed()) break;
        level.storeys.push_back(ReadStorey(s, level.storeyHeight));
    }
    if (auto zones = o.Optional("unlockZones")) level.unlockZones = ReadUnlockZones(*zones);
    if (auto piles = o.Optional("moneyPiles")) ReadMoneyPiles(*piles, level.moneyPiles);
    // The paid zones are handed over so that names and event ids stay unique across both kinds.
    if (auto zones = o.Optional("adZones")) level.adZones = ReadAdZones(*zones, level.unlockZones);
    if (auto building = o.Optional("floorBuilding"))
        level.floorBuilding = ReadFloorBuilding(*building, level.storeys);
    if (auto elevators = o.Optional("elevators")) level.elevators = ReadElevators(*elevators);
    if (auto rooms = o.Optional("roomLayout")) level.roomLayout = ReadRoomLayout(*rooms, level);
    if (auto guests = o.Optional("guests")) ReadGuests(*guests, level);
    // Runs before the geometry checks, so a misspelt key at the root is reported ahead of a gap in
    // a wall that it may have caused.
    o.Finish();
    // Costs one fill per storey: 26 grids of 46,800 cells for the default footprint. It stops at
    // the lowest storey that leaks.
    for (std::size_t n = 0; n < level.storeys.size() && !e.failed(); ++n) CheckClosed(level, n, e);
    if (!e.failed()) CheckRoomsFit(level, e);
    return level;
}

}  // namespace

Engine::Result<LevelFile> LevelFileLoader::FromJson(const json& document) {
    Errors errors;
    LevelFile level = Read(document, errors);
    // A failed level is dropped here together with the defaults that filled it, so a caller gets
    // either a fully checked level or a message, never something in between.
    if (errors.failed()) return Engine::Result<LevelFile>::Failure(errors.message());
    return level;
}

Engine::Result<LevelFile> LevelFileLoader::Parse(std::string_view text) {
    auto document = Engine::JsonReader::Parse(text);
    // Text that can't be parsed as JSON has no field path yet, so the parser's own message is
    // passed on as it is.
    if (!document) return Engine::Result<LevelFile>::Failure(document.error());
    return FromJson(document.value());
}

Engine::Result<LevelFile> LevelFileLoader::LoadFile(const std::filesystem::path& path) {
    // The read is given kMaxFileBytes as its limit. A failure to read is returned with its message
    // unchanged.
    auto text = Engine::BoundedFile::Read(path, kMaxFileBytes);
    if (!text) return Engine::Result<LevelFile>::Failure(text.error());
    auto level = Parse(text.value());
    // Only here is the file known, so only here its path goes in front: "hotel.json:
    // storeys[3].slab: missing".
    if (!level) return Engine::Result<LevelFile>::Failure(path.string() + ": " + level.error());
    return level;
}

}  // namespace Halcyra::Level
