/*
 * Turns the level file's tutorial section into the plain data of LevelTutorial, checking values on
 * the way. ReadTutorialSection walks the section and hands its nested objects to small readers,
 * which wrap them in a LevelObject, read the fields, add their own checks, call Finish and return
 * a filled struct. Failures go to the LevelErrors reached through errors(), and reading carries on
 * after one, so the checks written out here ask failed() first. Room names are compared with
 * level.roomLayout, which therefore has to be filled before this runs.
 */
#include "level/hotel/TutorialSection.h"

#include <algorithm>
#include <set>
#include <utility>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelErrors.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

// The tutorial plays on the lobby and the storey above it, the two storeys open at a first start.
void ReadStorey(LevelObject& o, int& storey) {
    // Without the key, storey keeps the default the caller's struct gave it, which is 0 for the
    // guidance types.
    if (auto v = o.Optional("storey")) {
        storey = v->Integer();
        // The value is stored before it is checked, so a storey of 2 is reported but stays in the
        // struct; callers rely on failed(), not on the field being in range.
        if (!o.errors().failed() && storey != 0 && storey != 1)
            o.errors().Fail(v->path(),
                            "must be 0 or 1 (the tutorial plays on the lobby and the storey above)");
    }
}

// A storey and a point in it, facing `yaw`.
void ReadPlace(LevelObject& o, int& storey, LevelPoint& point) {
    ReadStorey(o, storey);
    point.position = o.Vec3("position");
    point.yaw = o.Number("yaw", 0.0f);
    Range(o.errors(), JoinPath(o.path(), "yaw"), point.yaw, -360, 360);
}

// An arrow has no yaw to read, unlike the label and the props: it points straight down, so its tip
// is enough.
LevelGuideArrow ReadArrow(const LevelValue& v) {
    LevelGuideArrow a;
    LevelObject o(v);
    ReadStorey(o, a.storey);
    a.tip = o.Vec3("tip");
    o.Finish();
    return a;
}

LevelGuideLabel ReadLabel(const LevelValue& v) {
    LevelGuideLabel l;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    ReadPlace(o, l.storey, l.point);
    l.text = o.Field("text").String();
    // An empty string reads without trouble as a string, so it needs its own check. The failed()
    // guard keeps a text that could not be read from being reported a second time as an empty one.
    if (!e.failed() && l.text.empty()) e.Fail(JoinPath(o.path(), "text"), "must not be empty");
    PositiveField(o, "size", l.size);
    o.Finish();
    return l;
}

LevelOverlay ReadOverlay(const LevelValue& v) {
    LevelOverlay s;
    LevelObject o(v);
    ReadStorey(o, s.storey);
    // The value is kept in a variable because its path names the list if it turns out to be empty.
    const LevelValue boxes = o.Field("boxes");
    s.boxes = ReadBoxes(boxes);
    if (!o.errors().failed() && s.boxes.empty())
        o.errors().Fail(boxes.path(), "expected at least 1 entry, got 0");
    o.Finish();
    return s;
}

// Serves both the obstacle and the cart, so it accepts storey 0 or 1; the cart's tighter rule is
// checked by ReadTutorialSection.
LevelGuideProp ReadProp(const LevelValue& v) {
    LevelGuideProp p;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    ReadPlace(o, p.storey, p.point);
    const LevelValue pieces = o.Field("pieces");
    for (const LevelValue& piece : pieces.Elements()) p.pieces.push_back(ReadPiece(piece));
    if (!e.failed() && p.pieces.empty()) e.Fail(pieces.path(), "expected at least 1 entry, got 0");
    o.Finish();
    return p;
}

LevelGuideCamera ReadCamera(const LevelValue& v) {
    LevelGuideCamera c;
    LevelObject o(v);
    c.position = o.Vec3("position");
    c.lookAt = o.Vec3("lookAt");
    // With both points equal the camera would have no direction to look in.
    if (!o.errors().failed() && c.position == c.lookAt)
        o.errors().Fail(JoinPath(o.path(), "lookAt"), "must differ from position");
    o.Finish();
    return c;
}

// Each guidance object has one entry, named as the tutorial names it.
template <class T>
void ReadNamed(LevelObject& group, std::initializer_list<std::pair<const char*, T*>> fields,
               T (*read)(const LevelValue&)) {
    // Each pair couples a key of the group with the member that receives its entry. The caller has
    // to spell out T, since it cannot be deduced from the nested braces.
    for (const auto& [key, field] : fields) *field = read(group.Field(key));
    group.Finish();
}

// Fills firstRoom, nextRoom and laterRooms and holds each name against the slots of the layout. A
// slot that none of the three mentions is not reported.
void ReadRooms(const LevelValue& v, LevelTutorial& t, const LevelRoomLayout& layout) {
    LevelObject o(v);
    LevelErrors& e = o.errors();
    std::set<std::string> slots;
    for (const LevelRoomSlot& slot : layout.slots) slots.insert(slot.roomNo);
    // Shared by all three checks below, so a repeat is caught across the keys as well as inside
    // "later". With first "01", next "02" and later "03", "01", the last entry fails as named
    // twice.
    std::set<std::string> taken;
    // A room named twice would be both shown and held back.
    auto check = [&](const LevelValue& field, const std::string& roomNo) {
        if (e.failed()) return;
        // Names are compared as text: "1" does not match a slot called "01". The slot test comes
        // first, so an unknown name never enters the set.
        if (!slots.count(roomNo))
            e.Fail(field.path(), "\"" + roomNo + "\" is not a slot of roomLayout");
        else if (!taken.insert(roomNo).second)
            e.Fail(field.path(), "\"" + roomNo + "\" is named twice");
    };
    const LevelValue first = o.Field("first");
    t.firstRoom = first.String();
    check(first, t.firstRoom);
    const LevelValue next = o.Field("next");
    t.nextRoom = next.String();
    check(next, t.nextRoom);
    // Leaving out "later" is allowed and holds no room back; laterRooms then stays empty.
    if (auto later = o.Optional("later"))
        for (const LevelValue& room : later->Elements()) {
            t.laterRooms.push_back(room.String());
            check(room, t.laterRooms.back());
        }
    o.Finish();
}

}  // namespace

void ReadTutorialSection(const LevelValue& v, LevelFile& level) {
    LevelTutorial& t = level.tutorial;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    if (auto colour = o.Optional("arrowColor")) t.arrowColor = colour->Colour();
    PositiveField(o, "arrowSize", t.arrowSize);
    {
        LevelObject arrows(o.Field("arrows"));
        ReadNamed<LevelGuideArrow>(arrows,
                                   {{"collectSuitcases", &t.collectSuitcases},
                                    {"dropSuitcaseLeftRoom", &t.dropSuitcaseLeftRoom},
                                    {"unlockRoom", &t.unlockRoom},
                                    {"goDown", &t.goDown},
                                    {"managerRooms", &t.managerRooms},
                                    {"useElevatorsToShortcuts", &t.useElevatorsToShortcuts}},
                                   &ReadArrow);
    }
    {
        LevelObject labels(o.Field("labels"));
        ReadNamed<LevelGuideLabel>(
            labels, {{"firstFloorText", &t.firstFloorText}, {"secondFloorText", &t.secondFloorText}},
            &ReadLabel);
    }
    if (auto colour = o.Optional("overlayColor")) {
        // The colour's own alpha is dropped and the previous one put back, so opacity comes from
        // "overlayOpacity" alone. A file that gives just the colour keeps the default 0.55, and
        // one that gives just the opacity keeps the default grey.
        const float alpha = t.overlayColor.a;
        t.overlayColor = colour->Colour();
        t.overlayColor.a = alpha;
    }
    if (auto opacity = o.Optional("overlayOpacity")) {
        t.overlayColor.a = opacity->Number();
        // The lower end is open and the upper closed: 0 would make the overlays invisible and is
        // refused, while 1 is accepted.
        if (!e.failed() && (t.overlayColor.a <= 0 || t.overlayColor.a > 1))
            e.Fail(opacity->path(), "must be more than 0 and at most 1");
    }
    {
        LevelObject overlays(o.Field("overlays"));
        ReadNamed<LevelOverlay>(overlays,
                                {{"firstFloor", &t.firstFloor},
                                 {"secondFloor", &t.secondFloor},
                                 {"firstFloorFrontStair", &t.firstFloorFrontStair},
                                 {"buildFloor", &t.buildFloor}},
                                &ReadOverlay);
    }
    t.obstacle = ReadProp(o.Field("obstacle"));
    t.cart = ReadProp(o.Field("cart"));
    // A cart without a "storey" key passes, because the default is already 0. The path is joined
    // by hand because ReadProp returns the struct and not the value it came from.
    if (!e.failed() && t.cart.storey != 0)
        e.Fail(JoinPath(JoinPath(v.path(), "cart"), "storey"), "must be 0: the cart stands at the reception");
    {
        LevelObject cameras(o.Field("cameras"));
        ReadNamed<LevelGuideCamera>(cameras,
                                    {{"buildFloorCam", &t.buildFloorCam},
                                     {"managerCam", &t.managerCam},
                                     {"elevatorCam", &t.elevatorCam}},
                                    &ReadCamera);
    }
    if (auto blend = o.Optional("cameraBlend")) {
        t.cameraBlend = blend->Number();
        Range(e, blend->path(), t.cameraBlend, 0, 2);
    }
    {
        // Read in place, since its fields sit directly in LevelTutorial instead of a struct of
        // their own.
        LevelObject site(o.Field("buildSite"));
        t.buildSite = site.Vec3("position");
        PositiveField(site, "width", t.buildSiteWidth);
        PositiveField(site, "depth", t.buildSiteDepth);
        site.Finish();
    }
    // Without rooms there is nobody to lead anywhere: the section is checked but left out.
    const bool rooms = level.roomLayout.present();
    // ReadRooms would refuse any name when there are no slots to match, so without a layout the
    // key is still asked for but its content is not looked at.
    if (rooms)
        ReadRooms(o.Field("rooms"), t, level.roomLayout);
    else
        o.Field("rooms");
    PositiveField(o, "utilityHintHeight", t.utilityHintHeight);
    o.Finish();
    // Set last, after Finish, so that a failure anywhere above leaves it false. The other members
    // may be partly filled by then, which makes this flag the one to test before using them.
    t.present = rooms && !e.failed();
}

}  // namespace Halcyra::Level
