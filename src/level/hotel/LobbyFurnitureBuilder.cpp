/*
 * Creates the lobby's decoration under storey 0's root: one group per furniture item holding its
 * pieces, then the optional name sign. The sign is two upright posts plus a tilted group with
 * trim, board and text, all measured from the board's lower edge. The storey's layer is applied
 * last, over the finished tree.
 */
#include "level/hotel/LobbyFurnitureBuilder.h"

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SceneObjectExtension.h"
#include "level/hotel/EntranceNameSign.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {

namespace {

// The board rests on two posts by its lower edge and leans back, its face (and the name on
// it) turned up towards the camera over the street.
void BuildNameSign(Engine::World& world, Engine::GameObject* parent, const LevelNameSign& n) {
    using Engine::PrimitiveShape;
    const auto trimColour = Engine::Material::Create("Name Sign Trim", n.ink);
    // The posts get a group with yaw only, so they stay upright while the board leans. Its origin
    // is at the board's lower edge: at a height of 2 the posts are centred at -1 and reach from
    // the floor to that edge.
    Engine::GameObject* posts = AddGroup(world, parent, "Name Sign Posts", n.point.position, n.point.yaw);
    for (const float side : {-1.0f, 1.0f})
        AddShape(world, posts, side < 0 ? "Post Left" : "Post Right", PrimitiveShape::Cylinder,
                 {side * (n.width / 2 - 0.25f), -n.point.position.y / 2, 0},
                 {0.16f, n.point.position.y, 0.16f}, trimColour);
    Engine::GameObject* sign = AddGroup(world, parent, "Name Sign", n.point.position);
    sign->transform()->setLocalRotation(Engine::Quaternion::Euler(-n.tilt, n.point.yaw, 0));
    const float trim = 0.12f;
    // The trim's front lies at 0 and the board's at 0.05, so the trim shows only as a border 0.06
    // wide on each side.
    AddShape(world, sign, "Trim", PrimitiveShape::Box, {0, n.height / 2, -0.03f},
             {n.width + trim, n.height + trim, 0.06f}, trimColour);
    AddShape(world, sign, "Board", PrimitiveShape::Box, {0, n.height / 2, 0}, {n.width, n.height, 0.1f},
             Engine::Material::Create("Name Sign Board", n.board));
    // Sits 0.02 in front of the board's face, so that the letters are not hidden in it.
    Engine::GameObject* label = AddGroup(world, sign, "Name", {0, n.height / 2, 0.07f});
    auto* text = label->AddComponent<Engine::WorldText>();
    text->bold = true;
    text->color = n.ink;
    auto* name = label->AddComponent<EntranceNameSign>();
    name->text = text;
    name->letterSize = n.letterSize;
    name->fitWidth = n.width - 2 * trim;
}

}  // namespace

void BuildLobbyFurniture(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    // Leaves before the storey lookup, so a level without decoration logs no error when storey 0
    // is absent.
    if (level.lobby.furniture.empty() && !level.lobby.nameSign) return;
    const HotelFrame::Storey* lobby = hotel.StoreyAt(0);
    if (!lobby || !lobby->root) {
        Engine::Log::Error("Storey 0 missing for the lobby furniture");
        return;
    }
    Engine::GameObject* group = AddGroup(world, lobby->root.get(), "Furniture");
    for (const LevelFurniture& item : level.lobby.furniture) {
        Engine::GameObject* thing = AddGroup(world, group, item.name, item.point.position, item.point.yaw);
        for (std::size_t i = 0; i < item.pieces.size(); ++i) AddLevelPiece(world, thing, item.pieces[i], i);
    }
    if (level.lobby.nameSign) BuildNameSign(world, group, *level.lobby.nameSign);
    // Must follow the building steps: objects added later would not get the layer.
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*group, lobby->layer);
}

}  // namespace Halcyra::Level
