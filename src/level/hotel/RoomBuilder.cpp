/*
 * Assembles the rooms of a storey as trees of scene objects. `RoomsBuilder` makes its materials
 * once in the constructor, then `Build` goes through the layout's slots; a slot gets an unlock
 * zone in the corridor, and under that zone a shell that shows from the start and an inactive room
 * that holds the game logic. Materials are found by index, so their lists must keep the order of
 * the layout's walls and pieces. The whole group stays switched off until the last slot is done
 * and the layer is set. The money manager from `BuildRoomServices` supplies the product for the
 * piles, so the services come before the rooms.
 */
#include "level/hotel/RoomBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductData.h"
#include "game/carrying/ProductStack.h"
#include "game/core/StoreyLayers.h"
#include "game/rooms/Door.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/Unlockable.h"
#include "level/HudBuilder.h"
#include "level/hotel/AdZoneBuilder.h"
#include "level/hotel/CandidateBuilder.h"
#include "level/hotel/MoneyPileBuilder.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MaterialHandle;
using Engine::PrimitiveShape;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UIBuild::Element;
using Engine::UIBuild::Label;
using Engine::UIBuild::Paint;
using Engine::UIBuild::PaintFill;
using Engine::UIBuild::WorldCanvas;
using GamePlay::RoomSystem::Room;

constexpr int kPlateSortingOrder = -11;  // under the zones' prices and the HUD
constexpr float kPostWidth = 0.12f;      // the door frame's posts and lintel (units)

// A side's outward direction in the room's frame.
Vector3 Outward(LevelRoomSide side) {
    // Front is −z, the side the door and the corridor are on; the reader of the layout relies on
    // the same convention when it demands that the unlock patch lie at or beyond −depth/2.
    switch (side) {
        case LevelRoomSide::Front:
            return {0, 0, -1};
        case LevelRoomSide::Back:
            return {0, 0, 1};
        case LevelRoomSide::Left:
            return {-1, 0, 0};
        case LevelRoomSide::Right:
            return {1, 0, 0};
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return {0, 0, 1};
}

class RoomsBuilder {
public:
    // The materials are made here once and shared by the slots of the storey. The loops below add
    // one material per wall or piece without skipping, because `BuildShell` looks them up by the
    // same index.
    RoomsBuilder(Engine::World& world, const LevelRoomLayout& layout, GamePlay::ProductDataPtr moneyKind)
        : world_(world), layout_(layout), moneyKind_(std::move(moneyKind)) {
        grey_ = Engine::Material::Create("Locked Grey", UnlockZoneLook::grey);
        doormat_ = Engine::Material::Create("Doormat", RoomLook::doormat, true);
        pileMat_ = Engine::Material::Create("Money Pile Mat", RoomLook::pileMat, true);
        const LevelRoomTemplate& r = layout.room;
        door_ = Engine::Material::Create("Room Door", r.door.color);
        frame_ = Engine::Material::Create("Door Frame", r.door.frameColor);
        for (const LevelRoomWall& w : r.walls)
            wallMaterials_.push_back(
                Engine::Material::Create(w.box.name, w.box.color.value_or(Color::White())));
        for (const LevelRoomPiece& p : r.pieces)
            pieceMaterials_.push_back(
                Engine::Material::Create(p.piece.box.name, p.piece.box.color.value_or(Color::White())));
        // The address of the suite decides which list is filled, and `BuildShell` picks the list
        // by the same comparison. A suite passed as a copy would therefore end up with the wrong
        // materials.
        for (const LevelSuite* suite : {&layout.kingSuite, &layout.honeyMoonSuite}) {
            auto& materials = suite == &layout.kingSuite ? kingMaterials_ : honeyMoonMaterials_;
            for (const LevelRoomPiece& p : suite->pieces)
                materials.push_back(
                    Engine::Material::Create(p.piece.box.name, p.piece.box.color.value_or(Color::White())));
        }
    }

    // Calling this again on a group that has children changes nothing and hands the same group
    // back, so a storey doesn't get its rooms twice.
    GameObject* Build(GameObject& owner, GameObject* group, int storeyNumber) {
        // A rooms candidate brings its own empty group; storey 1 gets a new one.
        GameObject* rooms = group ? group : AddGroup(world_, &owner, kRoomsGroup);
        if (!rooms->children().empty()) return rooms;  // built already
        // Assembled switched off: a live parent would wake each part as it is added, before
        // the zone could find the room below it.
        rooms->SetActive(false);
        for (const LevelRoomSlot& slot : layout_.slots) BuildSlot(*rooms, storeyNumber, slot);
        // Has to follow the loop: the call reaches the objects that exist by now, and a part added
        // later would stay on its old layer.
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(
            *rooms, GamePlay::FloorSystem::StoreyLayers::LayerOf(storeyNumber));
        rooms->SetActive(true);
        return rooms;
    }

private:
    // Builds the chain slot, zone, then shell and room side by side. The slot carries position and
    // yaw, so everything below is laid out in the unrotated frame of the room template.
    void BuildSlot(GameObject& rooms, int storeyNumber, const LevelRoomSlot& slot) {
        const LevelRoomTemplate& r = layout_.room;
        // The storey number is put in front of the slot's two digits: storey 2 with "03" gives
        // "203", storey 12 with "01" gives "1201".
        const std::string number = std::to_string(storeyNumber) + slot.roomNo;
        GameObject* slotObject =
            AddGroup(world_, &rooms, "Slot " + slot.roomNo, slot.point.position, slot.point.yaw);

        // A suite opens by a rewarded video, a standard room by money.
        const GamePlay::RoomSystem::RoomType type = slot.TypeOn(storeyNumber);
        const LevelSuite* suite = layout_.SuiteOf(type);
        GamePlay::UnlockSystem::UnlockZoneBase* zoneBase = nullptr;
        // `SuiteOf` yields null for a standard room, and that null also tells `BuildShell` to
        // leave out the dressing and `BuildRoom` to use the common plate colour. Both branches end
        // in the same base type, so the code after them needn't know which zone it got.
        if (suite) {
            LevelAdZone zone;
            zone.name = "Room " + number + " Zone";
            zone.storey = storeyNumber;
            zone.requiredTime = suite->requiredTime;
            zone.position = r.zonePosition;
            zone.width = r.zoneWidth;
            zone.depth = r.zoneDepth;
            zone.exitPoints.push_back(r.zoneExit);
            zoneBase = BuildAdZone(world_, *slotObject, zone);
        } else {
            LevelUnlockZone zone;
            zone.name = "Room " + number + " Zone";
            zone.storey = storeyNumber;
            zone.position = r.zonePosition;
            zone.width = r.zoneWidth;
            zone.depth = r.zoneDepth;
            zone.exitPoints.push_back(r.zoneExit);
            zone.fixture.position = {};  // the padlock floats over the room's middle
            zoneBase = BuildUnlockZone(world_, *slotObject, zone);
        }
        GameObject* zoneObject = zoneBase->gameObject();

        // The room's own frame under the zone, which stands in the corridor.
        GameObject* shell = AddGroup(world_, zoneObject, "Shell", -r.zonePosition);
        BuildShell(*shell, slot.point.yaw, suite);
        // The switcher goes on the shell and not on the zone, so walls, frame and furniture are
        // under it while the room object, a sibling, is not.
        auto* colours = shell->AddComponent<GamePlay::UnlockSystem::ColorSwitcher>();
        colours->greyMaterial = grey_;
        zoneBase->colorSwitcher = colours;

        GameObject* roomObject = AddGroup(world_, zoneObject, "Room " + number, -r.zonePosition);
        // The room has its own switch besides that of the group: when `Build` turns the group on
        // at the end, the zone and the shell appear but the room stays closed.
        roomObject->SetActive(false);
        BuildRoom(*roomObject, slot, type, suite);
    }

    // Walls on the door side and walls whose outside faces the camera (which looks along
    // +z) stay low, so that neither the room nor the corridor behind it is hidden.
    bool IsCut(LevelRoomSide side, float yaw) const {
        if (side == LevelRoomSide::Front) return true;
        // The wall's direction is turned by the slot's yaw before it is judged. At yaw 0 the left
        // and right walls give z = 0 and stay high; at 90 the right wall points to −z and is cut;
        // at 180 it is the back wall. The limit of −0.5 takes in directions less than 60 degrees
        // away from −z.
        const Vector3 n = Quaternion::Euler(0, yaw, 0) * Outward(side);
        return n.z < -0.5f;
    }

    void BuildShell(GameObject& shell, float yaw, const LevelSuite* suite) {
        const LevelRoomTemplate& r = layout_.room;
        GameObject* walls = AddGroup(world_, &shell, "Walls");
        for (std::size_t i = 0; i < r.walls.size(); ++i) {
            const LevelRoomWall& w = r.walls[i];
            Vector3 center = w.box.center, size = w.box.size;
            // Cutting moves the centre as well, so that the wall still stands on the floor: one 3
            // high with a low height of 1 becomes 1 high with its centre at 0.5. A wall that is
            // already low enough keeps its own centre and size.
            if (IsCut(w.side, yaw) && size.y > r.lowWallHeight) {
                size.y = r.lowWallHeight;
                center.y = r.lowWallHeight / 2;
            }
            const std::string name = w.box.name.empty() ? "Wall " + std::to_string(i) : w.box.name;
            GameObject* wall = AddGroup(world_, walls, name, center);
            AddShape(world_, wall, "Model", PrimitiveShape::Box, {}, size, wallMaterials_[i]);
            wall->AddComponent<Engine::BoxCollider>()->setSize(size);
            // The navigation box must match the cut model and its collider. Marking it not
            // walkable makes it an obstacle; otherwise its top would count as ground to walk on.
            auto* source = wall->AddComponent<Engine::NavMeshSource>();
            source->SetBox({}, size);
            source->setWalkable(false);
        }
        // The door's frame stands full height whatever the wall: it is what reads as a door.
        const LevelRoomDoor& d = r.door;
        GameObject* frame = AddGroup(world_, &shell, "Door Frame", d.hinge);
        // The frame is 0.1 thicker than the leaf, so it stands out by 0.05 on both faces and the
        // two surfaces don't flicker in one plane.
        const float depth = d.thickness + 0.1f;
        // The opening runs from the hinge at x = 0 to −width, and the posts stand just outside it.
        // For a door 1 wide they are centred at 0.06 and −1.06, with their inner faces at 0 and
        // −1. The lintel then spans −1.12 to 0.12 and covers both.
        const std::pair<const char*, float> posts[] = {{"Post Hinge", kPostWidth / 2},
                                                       {"Post Latch", -d.width - kPostWidth / 2}};
        for (const auto& [name, x] : posts) {
            GameObject* post = AddGroup(world_, frame, name, {x, d.height / 2, 0});
            AddShape(world_, post, "Model", PrimitiveShape::Box, {}, {kPostWidth, d.height, depth}, frame_);
            post->AddComponent<Engine::BoxCollider>()->setSize({kPostWidth, d.height, depth});
        }
        AddShape(world_, frame, "Lintel", PrimitiveShape::Box, {-d.width / 2, d.height + kPostWidth / 2, 0},
                 {d.width + 2 * kPostWidth, kPostWidth, depth}, frame_);

        GameObject* furniture = AddGroup(world_, &shell, "Furniture");
        for (std::size_t i = 0; i < r.pieces.size(); ++i) {
            const LevelRoomPiece& p = r.pieces[i];
            const std::string name =
                p.piece.box.name.empty() ? "Piece " + std::to_string(i) : p.piece.box.name;
            Engine::MeshRenderer* mesh = AddShape(world_, furniture, name, p.piece.shape, p.piece.box.center,
                                                  p.piece.box.size, pieceMaterials_[i]);
            if (p.solid) {
                // The collider sits on the scaled piece: a unit box is its whole extent.
                mesh->gameObject()->AddComponent<Engine::BoxCollider>()->setSize({1, 1, 1});
            }
        }
        // A standard room ends here; a suite has the same furniture as a standard room and adds
        // its own pieces.
        if (!suite) return;
        // The suite's dressing, over the room's furniture.
        const auto& materials = suite == &layout_.kingSuite ? kingMaterials_ : honeyMoonMaterials_;
        GameObject* dressing = AddGroup(world_, &shell, "Suite");
        for (std::size_t i = 0; i < suite->pieces.size(); ++i) {
            const LevelRoomPiece& p = suite->pieces[i];
            const std::string name =
                p.piece.box.name.empty() ? "Piece " + std::to_string(i) : p.piece.box.name;
            Engine::MeshRenderer* mesh = AddShape(world_, dressing, name, p.piece.shape, p.piece.box.center,
                                                  p.piece.box.size, materials[i]);
            if (p.solid) mesh->gameObject()->AddComponent<Engine::BoxCollider>()->setSize({1, 1, 1});
        }
    }

    // Fills the `Room` component and hands it to the helpers, which hang the door, the plate and
    // the money zone on it. `roomObject` is still inactive, so the component has its references
    // before it first wakes.
    void BuildRoom(GameObject& roomObject, const LevelRoomSlot& slot, GamePlay::RoomSystem::RoomType type,
                   const LevelSuite* suite) {
        const LevelRoomTemplate& r = layout_.room;
        auto* room = roomObject.AddComponent<Room>();
        room->roomNo = slot.roomNo;
        room->roomType = type;
        room->reservedColorForPlayer = RoomLook::reservedPlayer;
        room->reservedColorForHelper = RoomLook::reservedHelper;
        room->fullColor = RoomLook::full;
        room->settlingColor = RoomLook::settling;
        // Must be set before `BuildPlate`, which paints the pill in this colour.
        room->availableColor = suite ? suite->plateColor : RoomLook::available;

        BuildDoor(roomObject, *room);
        BuildPlate(roomObject, *room);
        room->luggagePlacePoint =
            AddGroup(world_, &roomObject, "Luggage Place", r.luggagePlace.position, r.luggagePlace.yaw)
                ->transform();
        GameObject* places = AddGroup(world_, &roomObject, "Rest Places");
        // The places keep the order of the layout. Their markers are children of the room, so
        // position and yaw turn with the slot.
        for (const LevelRestPlace& place : r.restPlaces)
            room->restPlaces.push_back(
                {AddGroup(world_, places, place.name, place.point.position, place.point.yaw)->transform(),
                 place.pose,
                 {}});

        GameObject* drop = AddGroup(
            world_, &roomObject, r.dropZone.name.empty() ? "Drop Zone" : r.dropZone.name, r.dropZone.center);
        auto* volume = drop->AddComponent<Engine::BoxCollider>();
        volume->setSize(r.dropZone.size);
        // As a trigger the volume reports who enters without blocking the doorway.
        volume->setIsTrigger(true);
        drop->AddComponent<GamePlay::RoomSystem::LuggageDropZone>();
        // The mat is a child of the volume, whose origin is at the volume's centre; subtracting
        // that height brings it back to the floor. With a centre at y = 1 the offset is −0.988, so
        // the mat lies at 0.012, its 0.02 thickness just above the ground.
        AddShape(world_, drop, "Doormat", PrimitiveShape::Box, {0, 0.012f - r.dropZone.center.y, 0},
                 {r.dropZone.size.x * 0.8f, 0.02f, r.dropZone.size.z * 0.7f}, doormat_);

        BuildMoneyPile(roomObject, *room);
    }

    void BuildDoor(GameObject& roomObject, Room& room) {
        const LevelRoomDoor& d = layout_.room.door;
        // Two objects on one spot: the outer one stays still and carries the `Door`, the inner one
        // is what the door turns. Leaf and knob hang on the inner one and so swing together.
        GameObject* doorObject = AddGroup(world_, &roomObject, "Door", d.hinge);
        GameObject* pivot = AddGroup(world_, doorObject, "Hinge");
        // The leaf runs from the hinge towards −x, so a quarter turn about +y swings it in.
        AddShape(world_, pivot, "Leaf", PrimitiveShape::Box, {-d.width / 2, d.height / 2, 0},
                 {d.width - 0.04f, d.height - 0.02f, d.thickness}, door_);
        // The knob sits near the latch edge, at x = −0.85 on a door 1 wide, and on the −z side,
        // which faces the corridor.
        AddShape(world_, pivot, "Knob", PrimitiveShape::Sphere,
                 {-d.width + 0.15f, d.height * 0.45f, -d.thickness}, {0.1f, 0.1f, 0.1f}, frame_);
        auto* door = doorObject->AddComponent<GamePlay::RoomSystem::Door>();
        door->doorPivot = pivot->transform();
        room.door = door;
    }

    // The number on its pill over the door and the day bar under it, facing the screen.
    void BuildPlate(GameObject& roomObject, Room& room) {
        GameObject* go = AddGroup(world_, &roomObject, "Plate", layout_.room.plate);
        WorldCanvas(*go, {300, 170}, kPlateSortingOrder, {}, HudLook::kWorldLabelDistance);
        // No image stops touches: the joystick takes them over the plate.

        RectTransform* pill = Element(go->transform(), "Background", {0.5f, 1}, {0, -56}, {240, 112});
        // The plate starts in the colour of a free room, and `room` keeps the image so that it can
        // be recoloured later. The text and the day bar below are handed over in the same way.
        room.roomNoBackground = Paint(pill, room.availableColor, 56, false);
        RectTransform* number = Element(pill->transform(), "Number", {0.5f, 0.5f}, {0, 0}, {220, 100});
        Engine::Text* text = Label(number, "", 84, Color::White());
        text->fontSizeMin = 40;
        room.roomNoText = text;

        RectTransform* bar = Element(go->transform(), "Day Bar", {0.5f, 0}, {0, 20}, {220, 30});
        Paint(bar, RoomLook::dayTrack, 15, false);
        // The fill is 10 smaller than the track both ways, which leaves a rim of 5 around it.
        RectTransform* fillRect = Element(bar->transform(), "Fill", {0.5f, 0.5f}, {}, {210, 20});
        room.dayFillBar = PaintFill(fillRect, RoomLook::dayFill, 10, false);
    }

    // Makes two siblings under the pile's object: the grid that holds the bundles and the zone
    // that refers to it.
    void BuildMoneyPile(GameObject& roomObject, Room& room) {
        const LevelRoomTemplate& r = layout_.room;
        GameObject* pileObject = AddGroup(world_, &roomObject, "Money Pile", r.moneyPile, r.moneyPileYaw);
        // Columns grow along +x from the start: centre them on the pile's point.
        const float step = moneyKind_ ? moneyKind_->xOffset : 0.0f;
        // The grid sits on a child of its own: clearing a grid takes every child of its object
        // with it (a collect-all does), and the zone must outlive that.
        GameObject* gridObject = AddGroup(world_, pileObject, "Stack", {});
        // Half the width of the row is taken off: 5 columns at a step of 0.4 start at −0.8 and end
        // at 0.8, and a single column starts at 0.
        GameObject* start = AddGroup(world_, gridObject, "Stack Start",
                                     {-step * static_cast<float>(r.moneyColumns - 1) / 2, 0.02f, 0});
        auto* pile = gridObject->AddComponent<GamePlay::ProductStack>();
        pile->productData = moneyKind_;
        pile->stackStartPoint = start->transform();
        pile->stackLimitX = r.moneyColumns;
        pile->stackLimitY = r.moneyRows;
        const Vector3 size = r.moneyZoneSize;
        // The zone covers the first layers of bundles, which grow backwards from the start.
        const Vector3 zoneCenter{0.0f, size.y / 2, -size.z / 2 + 0.4f};
        GameObject* volumeObject = AddGroup(world_, pileObject, "Zone", zoneCenter);
        auto* volume = volumeObject->AddComponent<Engine::BoxCollider>();
        volume->setSize(size);
        volume->setIsTrigger(true);
        auto* moneyZone = volumeObject->AddComponent<GamePlay::MoneyDropZone>();
        moneyZone->productStack = pile;
        moneyZone->dropZone = volume;
        // Taking off the zone's centre height puts the mat at 0.01 above the floor, and it covers
        // exactly the ground of the trigger.
        AddShape(world_, volumeObject, "Mat", PrimitiveShape::Box, {0, 0.01f - zoneCenter.y, 0},
                 {size.x, 0.015f, size.z}, pileMat_);
        room.moneyDropZone = moneyZone;
    }

    // World and layout are held by reference and must outlive the builder; `BuildRooms` uses it as
    // a temporary within one call.
    Engine::World& world_;
    const LevelRoomLayout& layout_;
    // Null when the services bring no money manager; the piles are then built without a product.
    GamePlay::ProductDataPtr moneyKind_;
    MaterialHandle grey_, doormat_, pileMat_, door_, frame_;
    // Entry i belongs to piece i of the suite in question.
    std::vector<MaterialHandle> kingMaterials_, honeyMoonMaterials_;
    // Entry i belongs to wall i and piece i of the room template.
    std::vector<MaterialHandle> wallMaterials_, pieceMaterials_;
};

}  // namespace

RoomServices BuildRoomServices(Engine::World& world, const LevelFile& level) {
    auto* rooms = AddGroup(world, nullptr, "RoomManager")->AddComponent<GamePlay::RoomSystem::RoomManager>();
    return {rooms, BuildMoneyManager(world, level)};
}

// The builder lives for one storey, so a further call makes materials of its own and shares none
// with the storeys built before. Null for an empty layout comes before anything is created.
GameObject* BuildRooms(Engine::World& world, GameObject& owner, GameObject* group, int storeyNumber,
                       const LevelRoomLayout& layout, const RoomServices& services) {
    if (!layout.present()) return nullptr;
    return RoomsBuilder(world, layout, services.money ? MoneyKind(*services.money) : nullptr)
        .Build(owner, group, storeyNumber);
}

void BuildRooms(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                const RoomServices& services) {
    using GamePlay::FloorSystem::FloorType;
    for (const HotelFrame::Storey& storey : hotel.storeys) {
        // Storey 0 is the lobby and has no rooms.
        if (storey.number < 1) continue;
        // A storey of its own kind holds its rooms on the root; one still to build holds
        // them under its rooms candidate, closed until the floor building chooses it.
        GameObject* owner = nullptr;
        // Stays null for a storey that is of the rooms kind itself, which makes `Build` create the
        // group.
        GameObject* group = nullptr;
        if (level.storeys[static_cast<std::size_t>(storey.number)].type == FloorType::ROOMS)
            owner = storey.root.get();
        // Looked up after the storey's own kind, so where both apply the candidate is the owner. A
        // storey with neither leaves `owner` null and is passed over.
        if (const HotelFrame::Candidate* candidate = storey.CandidateOf(FloorType::ROOMS)) {
            owner = candidate->owner.get();
            group = candidate->rooms.get();
        }
        if (owner) BuildRooms(world, *owner, group, storey.number, level.roomLayout, services);
    }
}

}  // namespace Halcyra::Level
