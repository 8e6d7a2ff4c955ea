#include "level/hotel/LobbyFurnitureBuilder.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SceneObjectExtension.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {

void BuildLobbyFurniture(Engine::World& world, const LevelFile& level, const HotelFrame& hotel) {
    if (level.lobby.furniture.empty()) return;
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
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*group, lobby->layer);
}

}  // namespace Halcyra::Level
