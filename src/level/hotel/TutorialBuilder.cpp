/*
 * Adds the tutorial's objects to an already built hotel and wires them to an FTUEManager. A
 * short-lived Builder makes the arrows, floor labels, gray overlays, obstacle, guide cameras and
 * build site, then searches the storeys' object trees for the triggers, rooms and luggage loader
 * the sequence needs. Storeys, rooms, stations and the interface must therefore exist before it
 * runs. Arrows, labels, cameras and the site start inactive, and the references left in the
 * manager and the hint components are the way to reach them later.
 */
#include "level/hotel/TutorialBuilder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "framework/core/SceneObjectExtension.h"
#include "framework/economy/ExtensionFunctions.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/UtilityFloor.h"
#include "game/guests/LuggageLoader.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomNumbersScrollUI.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"
#include "game/tutorial/AddFloorFTUE.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UtilityFTUE.h"
#include "game/unlocks/Unlockable.h"
#include "level/HudBuilder.h"
#include "level/hotel/FloorSelectorBuilder.h"
#include "level/hotel/GuideArrow.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "level/hotel/ZoneParts.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::PrimitiveShape;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::Stretched;
using Tutorial::FTUEManager;

// Above the follow, unlock, office and elevator cameras; below the floor cut-scene's, which
// never runs while a guidance camera shows.
constexpr int kGuideCameraPriority = 60;
constexpr float kLabelLift = 0.02f;  // painted on the floor, clear of its top face (units)

// State of a single build. It keeps references to the world, level, hotel and interface, so all
// four must outlive it. root_ and m_ are null until Build sets them, and the helpers use them
// unchecked, so no helper may run earlier.
class Builder {
public:
    // arrow_ and overlay_ read their colours through t_, so t_ must stay declared before them:
    // members are initialised in declaration order, not in the order written here.
    Builder(Engine::World& world, const LevelFile& level, const HotelFrame& hotel, GameObject& ui)
        : world_(world),
          level_(level),
          t_(level.tutorial),
          hotel_(hotel),
          ui_(ui),
          arrow_(Engine::Material::Create("Guide Arrow", t_.arrowColor)),
          overlay_(Engine::Material::Create("Tutorial Gray", t_.overlayColor, true)) {}

    // Makes the root and the manager first, because the helpers hang their objects on the one and
    // store their results in the other. Storeys 0 and 1 are both required: the build site stands
    // on the first, and the rooms the sequence uses are on the second. If either is missing, an
    // error is logged and nothing is added.
    void Build() {
        const HotelFrame::Storey* lobby = hotel_.StoreyAt(0);
        const HotelFrame::Storey* above = hotel_.StoreyAt(1);
        if (!lobby || !above || !lobby->root || !above->root) {
            Engine::Log::Error("Storeys 0 and 1 missing for the tutorial");
            return;
        }
        root_ = AddGroup(world_, nullptr, "FTUE");
        // Every reference is set before the scene activates: the manager's creation reads them.
        m_ = root_->AddComponent<FTUEManager>();
        BuildArrows();
        BuildLabels();
        BuildOverlays();
        m_->secondFloorObstacle = Prop(root_, "Second Floor Obstacle", t_.obstacle, true);
        BuildCameras();
        BuildSite();
        // The counter is optional: without it, firstLuggageLoader is left unassigned.
        const Engine::Transform* counter = hotel_.lobby.receptionCounter.get();
        // Falls back to storey 0's root when the lobby has no root of its own.
        GameObject* lobbyRoot = hotel_.lobby.root ? hotel_.lobby.root.get() : lobby->root.get();
        GameObject* cart = Prop(lobbyRoot, "Luggage Cart", t_.cart, false);
        cart->SetActive(true);
        m_->luggageCart = cart->transform();
        if (counter)
            m_->firstLuggageLoader =
                counter->gameObject()->GetComponentInChildren<GamePlay::Guests::LuggageLoader>(true);
        m_->firstFloorTrigger = TriggerOf(*lobby->root.get());
        m_->secondFloorTrigger = TriggerOf(*above->root.get());
        BindRooms(*above->root.get());
        BuildUtilityHints();
    }

private:
    // Turns a storey-relative point into a world one by raising only its y: at an elevation of
    // 3.5, (2, 1, 4) becomes (2, 4.5, 4).
    Vector3 World(int storey, Vector3 local) const { return local + Vector3{0, level_.Elevation(storey), 0}; }
    // The storey must exist in the hotel frame, as the lookup's result is used unchecked; Build
    // has confirmed only 0 and 1, so a storey number from the level file must be a built one.
    int Layer(int storey) const { return hotel_.StoreyAt(storey)->layer; }
    // Reaches only the children that exist at the time of the call, so it belongs after an
    // object's last piece is added.
    void OnLayer(GameObject* go, int storey) const {
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*go, Layer(storey));
    }

    // A down-pointing arrow, 1.6 tall at size 1, its tip at the object's origin: a shaft over a
    // solid head of two wedges, mirrored about the middle.
    GameObject* Arrow(GameObject* parent, const std::string& name, Vector3 tip, int layer) {
        // Three nested objects keep three jobs apart: the outer one holds the tip's world
        // position, "Bob" is the one handed to GuideArrow, and "Shape" carries the size. The scale
        // therefore leaves the tip in place, since the pieces are laid out upwards from the
        // origin.
        GameObject* go = AddGroup(world_, parent, name);
        go->transform()->setPosition(tip);
        auto* guide = go->AddComponent<GuideArrow>();
        GameObject* bob = AddGroup(world_, go, "Bob");
        guide->bob = bob->transform();
        GameObject* shape = AddGroup(world_, bob, "Shape");
        shape->transform()->setLocalScale(Vector3::One() * t_.arrowSize);
        constexpr float head = 0.7f, halfWidth = 0.5f, thick = 0.3f;
        // The shaft's centre is at 0.7 + 0.42 = 1.12 and it is 0.9 tall, so it runs from 0.67 to
        // 1.57 and sinks 0.03 into the head, leaving no gap between them.
        AddShape(world_, shape, "Shaft", PrimitiveShape::Box, {0, head + 0.42f, 0}, {0.38f, 0.9f, thick},
                 arrow_);
        // At side -1 the wedge is centred at x -0.25 and y 0.35, so the two halves cover x from
        // -0.5 to 0.5 and y from 0 to 0.7. The negative height turns the ramp upside down, and the
        // sign of the last size mirrors one half against the other.
        for (const float side : {-1.0f, 1.0f}) {
            // The wedge's right angle at the head's top middle, its slope towards the tip.
            Engine::MeshRenderer* half =
                AddShape(world_, shape, side < 0 ? "Head Left" : "Head Right", PrimitiveShape::Ramp,
                         {side * halfWidth / 2, head / 2, 0}, {thick, -head, -side * halfWidth}, arrow_);
            // The quarter turn lays the wedge's 0.5 length along x and its 0.3 thickness along z,
            // in line with the shaft.
            half->transform()->setLocalRotation(Quaternion::Euler(0, 90, 0));
        }
        go->SetActive(false);
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*go, layer);
        return go;
    }

    void BuildArrows() {
        GameObject* group = AddGroup(world_, root_, "Arrows");
        // The level file gives each tip relative to its storey; the same storey number supplies
        // both the elevation and the layer, so an arrow is drawn together with the floor it points
        // at.
        const auto arrow = [&](const char* name, const LevelGuideArrow& a) {
            return Arrow(group, name, World(a.storey, a.tip), Layer(a.storey));
        };
        m_->collectSuitcasesArrow = arrow("Collect Suitcases Arrow", t_.collectSuitcases);
        // Stays null when the interface has no room strip, so this reference is optional for
        // whoever shows it.
        m_->roomUIArrow = RoomStripArrow();
        m_->dropSuitcaseLeftRoomArrow = arrow("Drop Suitcase Left Room Arrow", t_.dropSuitcaseLeftRoom);
        m_->UnlockRoomArrow = arrow("Unlock Room Arrow", t_.unlockRoom);
        m_->goDownArrow = arrow("Go Down Arrow", t_.goDown);
        m_->managerRoomsArrow = arrow("Manager Rooms Arrow", t_.managerRooms);
        m_->useElevatorsToShortcutsArrow =
            arrow("Use Elevators To Shortcuts Arrow", t_.useElevatorsToShortcuts);
    }

    // On the interface, over the room strip and pointing down at it: a child of the strip's
    // panel and no wider, it slides in and out with the strip, so it shows only while a room
    // number does.
    GameObject* RoomStripArrow() {
        // The search includes inactive objects, since the strip may be hidden while the tutorial
        // is built.
        auto* strip = ui_.GetComponentInChildren<GamePlay::RoomSystem::RoomNumbersScrollUI>(true);
        RectTransform* panel = strip ? strip->panelHolder.get() : nullptr;
        if (!panel) return nullptr;
        constexpr Vector2 size{180, 200};
        RectTransform* arrow = Element(panel->transform(), "Room UI Arrow", {0.5f, 1}, {0, 120}, size);
        // Both glyphs hang under "Bob", so the tween moves arrow and shadow together while the
        // outer element keeps its place on the panel.
        RectTransform* bob = Element(arrow->transform(), "Bob", {0.5f, 0.5f}, {}, size);
        Label(Element(bob->transform(), "Shadow", {0.5f, 0.5f}, {5, -10}, size), "\u2193", 200,
              Color{0, 0, 0, 0.3f});
        Label(Element(bob->transform(), "Glyph", {0.5f, 0.5f}, {}, size), "\u2193", 200, t_.arrowColor);
        // The endless tween can outlast the arrow, so its callbacks hold a handle and test it on
        // each use instead of keeping a raw pointer.
        Handle<RectTransform> moving = bob;
        // Moves y from 0 to 28 in 0.45 s and back again, one full bob every 0.9 s, without end.
        Engine::Tweens::To([moving] { return moving ? moving->anchoredPosition.y : 0.0f; },
                           [moving](float y) {
                               if (moving) moving->anchoredPosition.y = y;
                           },
                           28.0f, 0.45f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetTarget(bob);
        arrow->gameObject()->SetActive(false);
        return arrow->gameObject();
    }

    // Painted on the floor: a label there never covers a character, and reads from the
    // camera's height with its top towards the back of the storey (turned by the yaw).
    GameObject* Label3D(GameObject* parent, const char* name, const LevelGuideLabel& l) {
        GameObject* go = AddGroup(world_, parent, name);
        // The lift goes on after the elevation, so the text lies 0.02 above the given point and
        // does not flicker against the floor's top face.
        go->transform()->setPosition(World(l.storey, l.point.position) + Vector3{0, kLabelLift, 0});
        const Quaternion yaw = Quaternion::Euler(0, l.point.yaw, 0);
        // Points the text's forward axis straight up, which lays it flat, and its top along the
        // yawed forward: yaw 0 puts the top towards +z, yaw 90 towards +x.
        go->transform()->setRotation(Quaternion::LookRotation(Vector3::Up(), yaw * Vector3::Forward()));
        auto* text = go->AddComponent<Engine::WorldText>();
        text->text = l.text;
        text->size = l.size;
        text->bold = true;
        text->color = Color::White();
        go->SetActive(false);
        OnLayer(go, l.storey);
        return go;
    }

    void BuildLabels() {
        GameObject* group = AddGroup(world_, root_, "Labels");
        m_->firstFloorText = Label3D(group, "First Floor Text", t_.firstFloorText);
        m_->secondFloorText = Label3D(group, "Second Floor Text", t_.secondFloorText);
    }

    GameObject* Overlay(GameObject* parent, const char* name, const LevelOverlay& o) {
        // The group stands at the storey's elevation, so its boxes keep their storey-relative
        // coordinates. They are only drawn: an overlay dims an area without stopping anyone.
        GameObject* go = AddGroup(world_, parent, name, World(o.storey, {}));
        for (std::size_t i = 0; i < o.boxes.size(); ++i) {
            LevelBox box = o.boxes[i];
            // Drops the box's own colour from the copy, so that the shared overlay material alone
            // decides the look.
            box.color.reset();
            AddLevelBox(world_, go, box, "Box " + std::to_string(i), BoxPart::Render, overlay_);
        }
        OnLayer(go, o.storey);
        return go;
    }

    void BuildOverlays() {
        // The four overlays stay active themselves under a parent that is switched off last.
        // Activating the parent therefore shows them all, while each can still be switched on its
        // own through its reference.
        GameObject* all = AddGroup(world_, root_, "Gray Shaders");
        m_->allGrayShaders = all;
        m_->firstFloorGrayShader = Overlay(all, "First Floor", t_.firstFloor);
        m_->secondFloorGrayShader = Overlay(all, "Second Floor", t_.secondFloor);
        m_->firstFloorFrontStairGrayShader = Overlay(all, "First Floor Front Stair", t_.firstFloorFrontStair);
        m_->buildFloorGrayShader = Overlay(all, "Build Floor", t_.buildFloor);
        all->SetActive(false);
    }

    // The prop's pieces at its point; a solid one also gets one invisible box round them all,
    // which stops the porter.
    GameObject* Prop(GameObject* parent, const char* name, const LevelGuideProp& p, bool solid) {
        GameObject* go = AddGroup(world_, parent, name);
        // Position and yaw are set in world space after parenting, so the prop lands on its
        // storey's point whichever parent it was given.
        go->transform()->setPosition(World(p.storey, p.point.position));
        go->transform()->setRotation(Quaternion::Euler(0, p.point.yaw, 0));
        // The bounds start inverted, so the first piece replaces both corners. Pieces centred at x
        // -1 (1 wide) and x 1 (2 wide) give lo -1.5 and hi 2. A solid prop needs at least one
        // piece, or the corners stay inverted.
        Vector3 lo = Vector3::One() * std::numeric_limits<float>::max(), hi = lo * -1.0f;
        for (std::size_t i = 0; i < p.pieces.size(); ++i) {
            AddLevelPiece(world_, go, p.pieces[i], i);
            const LevelBox& b = p.pieces[i].box;
            const Vector3 a = b.center - b.size * 0.5f, z = b.center + b.size * 0.5f;
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
            hi = {std::max(hi.x, z.x), std::max(hi.y, z.y), std::max(hi.z, z.z)};
        }
        // Spans all the pieces in the prop's own frame, so it turns with the yaw: bounds of -1.5
        // to 2 give a centre of 0.25 and a width of 3.5. It is added before the layer is set, so
        // that it gets the storey's layer too.
        if (solid) AddBox(world_, go, "Blocker", (lo + hi) * 0.5f, hi - lo, BoxPart::Solid);
        OnLayer(go, p.storey);
        return go;
    }

    GameObject* Camera(GameObject* parent, const char* name, const LevelGuideCamera& c) {
        // Both the position and the aim are measured from storey 0's elevation, whichever storey
        // the camera shows.
        GameObject* go = AddGroup(world_, parent, name, World(0, c.position));
        auto* vcam = go->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kGuideCameraPriority;
        // Shares the main camera's field of view, so a blend to this camera moves the view without
        // zooming it.
        vcam->fieldOfView = level_.camera.fieldOfView;
        go->transform()->LookAt(World(0, c.lookAt));
        // An inactive virtual camera does not compete for the view; activating it lets its
        // priority win.
        go->SetActive(false);
        if (Engine::CameraBrain* brain = hotel_.cameraBrain.get()) {
            // One entry covers blends into this camera and the next covers blends out of it. They
            // match by object name, so the name given here must be unique among the virtual
            // cameras.
            brain->settings.customBlends.push_back({"*", name, t_.cameraBlend});
            brain->settings.customBlends.push_back({name, "*", t_.cameraBlend});
        }
        return go;
    }

    void BuildCameras() {
        GameObject* group = AddGroup(world_, root_, "Cameras");
        m_->buildFloorCam = Camera(group, "Build Floor Cam", t_.buildFloorCam);
        m_->managerCam = Camera(group, "Manager Cam", t_.managerCam);
        m_->elevatorCam = Camera(group, "Elevator Cam", t_.elevatorCam);
    }

    // The build site in the lobby: the patch with the site's sign, and the panel that pays
    // for the first room storey.
    void BuildSite() {
        // The site object is the switch for the whole place: the trigger volume with its
        // AddFloorFTUE and the visible "Site" group are separate children, so the look can be
        // hidden while the trigger stays active.
        GameObject* site = AddGroup(world_, root_, "Build Floor", World(0, t_.buildSite));
        m_->buildFloorObject = site;
        ZoneParts parts(world_, {Engine::Material::Create("FTUE Site Patch", UnlockZoneLook::patch, true),
                                 Engine::Material::Create("FTUE Site Outline", UnlockZoneLook::outline, true),
                                 {}});
        GameObject* volume = parts.Volume(site, "Trigger", t_.buildSiteWidth, t_.buildSiteDepth);
        auto* build = volume->AddComponent<Tutorial::AddFloorFTUE>();
        GameObject* look = AddGroup(world_, site, "Site");
        // Patch lays the patch on the floor under a volume's middle.
        parts.Patch(AddGroup(world_, look, "Patch Anchor", {0, ZoneParts::kTriggerHeight / 2, 0}),
                    t_.buildSiteWidth, t_.buildSiteDepth);
        // The sign and the panel both format kFirstFloorPrice, so they show the same price.
        BuildSiteSign(world_, look, t_.buildSiteDepth)->text =
            Zember::Ostrin::ExtensionFunctions::FormatMoney(Tutorial::AddFloorFTUE::kFirstFloorPrice);
        build->addFloorObject = look;
        BuildPanel(*build);
        // Switched off only when the volume, patch, sign and references are complete; the layer
        // call that follows still covers everything below it.
        site->SetActive(false);
        OnLayer(site, 0);
    }

    void BuildPanel(Tutorial::AddFloorFTUE& build) {
        // "FTUE Build UI" stays active and only the panel inside it is switched off at the end, so
        // there are two levels to show or hide: the whole interface and its content.
        RectTransform* whole = Stretched(ui_.transform(), "FTUE Build UI");
        build.wholeBuildUI = whole->gameObject();
        RectTransform* panel = Stretched(whole->transform(), "Panel");
        build.FTUEBuildUIPanelHolder = panel->gameObject();
        Paint(Stretched(panel->transform(), "Dim"), HudLook::dim, 0, true);
        constexpr Vector2 cardSize{940, 760};
        // The shadow is as large as the card and sits 16 lower (84 against 100), so just its lower
        // edge shows.
        Paint(Element(panel->transform(), "Card Shadow", {0.5f, 0.5f}, {0, 84}, cardSize),
              Color{0, 0, 0, 0.22f}, 64, false);
        RectTransform* card = Element(panel->transform(), "Card", {0.5f, 0.5f}, {0, 100}, cardSize);
        Paint(card, HudLook::card, 64, false);
        Label(Element(card->transform(), "Title", {0.5f, 1}, {0, -100}, {820, 110}), "YOUR FIRST FLOOR", 80,
              HudLook::ink);
        RectTransform* badge = Element(card->transform(), "Badge", {0.5f, 1}, {0, -290}, {220, 220});
        // A corner radius of 110 on a 220 square makes the badge a full circle.
        Paint(badge, Color{0.96f, 0.55f, 0.42f, 1}, 110, false);
        Label(Element(badge->transform(), "Letter", {0.5f, 0.5f}, {}, {170, 170}), "R", 130, Color::White());
        Label(Element(card->transform(), "Line", {0.5f, 1}, {0, -450}, {820, 80}),
              "Rooms for your first guests", 52,
              Color{HudLook::ink.r, HudLook::ink.g, HudLook::ink.b, 0.65f});
        Label(Element(card->transform(), "Price", {0, 0}, {240, 120}, {300, 110}),
              Zember::Ostrin::ExtensionFunctions::FormatMoney(Tutorial::AddFloorFTUE::kFirstFloorPrice), 84,
              HudLook::money);
        constexpr Vector2 buttonSize{360, 150};
        // Same trick as the card's shadow, here 12 lower (110 against 122).
        Paint(Element(card->transform(), "Build Shadow", {1, 0}, {-230, 110}, buttonSize),
              Color{0, 0, 0, 0.18f}, 70, false);
        RectTransform* button = Element(card->transform(), "Build", {1, 0}, {-230, 122}, buttonSize);
        Paint(button, HudLook::gear, 70);
        Label(Element(button->transform(), "Text", {0.5f, 0.5f}, {}, {320, 110}), "BUILD", 68,
              Color::White());
        // The click goes through a handle, so a press after the site's component is gone does
        // nothing.
        Handle<Tutorial::AddFloorFTUE> owner = &build;
        button->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener(&build, [owner] {
            if (Tutorial::AddFloorFTUE* b = owner.get()) b->FinishFirstFloorBuildingSequence();
        });
        panel->gameObject()->SetActive(false);
    }

    // Searches inactive children too; the result is null when the storey has no such trigger.
    static GamePlay::FloorSystem::CurrentFloorTrigger* TriggerOf(const GameObject& storey) {
        return storey.GetComponentInChildren<GamePlay::FloorSystem::CurrentFloorTrigger>(true);
    }

    // The rooms the sequence leads through are storey 1's, found by their slot numbers.
    void BindRooms(const GameObject& storey) {
        // Keyed by number as text, so the lists below fill in text order ("110" before "12"), and
        // of two rooms with the same number the later one found stays.
        std::map<std::string, GamePlay::RoomSystem::Room*> rooms;
        for (auto* room : storey.GetComponentsInChildren<GamePlay::RoomSystem::Room>(true))
            rooms[room->roomNo] = room;
        // The unlock zone sits on the room's object or above it, so the search goes upwards,
        // inactive objects included.
        const auto zoneOf = [](GamePlay::RoomSystem::Room* room) {
            return room ? room->gameObject()->GetComponentInParent<GamePlay::UnlockSystem::Unlockable>(true)
                        : nullptr;
        };
        for (const auto& [number, room] : rooms) {
            auto* zone = zoneOf(room);
            // A room outside any unlock zone has nothing to buy and joins none of the lists.
            if (!zone) continue;
            // The first room opens by itself at the start: it is not the room bought.
            if (number != t_.firstRoom) m_->secondFloorUnlockables.emplace_back(zone);
            // The lists overlap on purpose of the data: a next room that is not the first is also
            // among secondFloorUnlockables, and a later room appears both there and in
            // firstFloorOtherRooms.
            if (number == t_.nextRoom) m_->firstFloorUnlockableObject = zone->gameObject();
            if (std::find(t_.laterRooms.begin(), t_.laterRooms.end(), number) != t_.laterRooms.end())
                m_->firstFloorOtherRooms.emplace_back(zone->gameObject());
        }
        // The first room is looked up directly, without asking for a zone, because only its drop
        // zone is needed. A number that matches no room adds nothing.
        if (auto first = rooms.find(t_.firstRoom); first != rooms.end())
            if (auto* drop =
                    first->second->GetComponentInChildren<GamePlay::RoomSystem::LuggageDropZone>(true))
                m_->luggageDropZones.emplace_back(drop);
    }

    // Gives each utility floor candidate its own hints, since several candidates can share a
    // storey. The arrows hang under the candidate's owner, so they can show only while that owner
    // is active.
    void BuildUtilityHints() {
        for (const HotelFrame::Storey& storey : hotel_.storeys)
            for (const HotelFrame::Candidate& c : storey.candidates) {
                auto* floor = dynamic_cast<GamePlay::FloorSystem::UtilityFloor*>(c.floor.get());
                // Both station lists must be non-empty, because their first entries place the
                // arrows below. Candidates that are not a UtilityFloor are dropped by the cast,
                // which gives null for them.
                if (!floor || !c.owner || c.sourceStations.empty() || c.processStations.empty()) continue;
                GameObject* owner = c.owner.get();
                auto* hints = owner->AddComponent<Tutorial::UtilityFTUE>();
                hints->utilityFloor = floor;
                hints->sourceStation = owner->GetComponentInChildren<GamePlay::SourceStation>(true);
                hints->processStation = owner->GetComponentInChildren<GamePlay::ProcessStation>(true);
                // Raises each arrow's tip above its station's position, so it points down at the
                // station from the configured height.
                const Vector3 lift{0, t_.utilityHintHeight, 0};
                hints->collectFTUE =
                    Arrow(owner, "Collect Hint", c.sourceStations.front()->position() + lift, storey.layer);
                hints->dropFTUE =
                    Arrow(owner, "Drop Hint", c.processStations.front()->position() + lift, storey.layer);
            }
    }

    Engine::World& world_;
    const LevelFile& level_;
    const LevelTutorial& t_;
    const HotelFrame& hotel_;
    GameObject& ui_;
    // One material for all arrows in the world and one for all overlays, made once per build.
    Engine::MaterialHandle arrow_, overlay_;
    GameObject* root_ = nullptr;
    FTUEManager* m_ = nullptr;
};

}  // namespace

void BuildTutorial(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                   GameObject& uiSystems) {
    // A level without a tutorial gets no manager and no objects at all.
    if (!level.tutorial.present) return;
    // The builder is gone after this statement. What stays behind, the arrow's tween and the
    // button's listener, holds handles to scene objects and nothing of the builder.
    Builder(world, level, hotel, uiSystems).Build();
}

}  // namespace Halcyra::Level
