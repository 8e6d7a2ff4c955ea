/*
 * Builds the contents of one candidate floor as scene objects under its owner: furniture, figures,
 * station markers or an empty rooms group, and doors. Build goes through the candidate's lists in
 * order and names unnamed items by index. What is to animate is added to the floor's lists, and
 * places for later builders go into the frame. BuildDoor makes one door and wires its leaves to
 * the trigger component on its volume, while FigureColour supplies figure materials from a cache
 * in the builder.
 */
#include "level/hotel/CandidateBuilder.h"

#include <iterator>

#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/floors/Floor.h"
#include "game/floors/UtilityFloor.h"
#include "game/stairs/OpenDoorTrigger.h"
#include "game/stairs/SliderDoorTrigger.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StructurePalette.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
using Engine::Vector3;
using Role = StructurePalette::Role;
namespace Part = BoxPart;

// A decorative figure, feet at its point: a capsule body and a sphere head.
constexpr Vector3 kFigureBodyAt{0, 0.7f, 0};
constexpr Vector3 kFigureBody{0.6f, 0.7f, 0.6f};
constexpr Vector3 kFigureHeadAt{0, 1.55f, 0};
constexpr Vector3 kFigureHead{0.45f, 0.45f, 0.45f};
constexpr Color kFigureSkin{0.96f, 0.80f, 0.66f, 1};
// The header's figureMaterials_ holds one slot per colour here, so a longer list needs a larger
// array; FigureColour wraps its index by this list's length.
constexpr Color kFigureColours[] = {
    {0.35f, 0.62f, 0.95f, 1}, {0.95f, 0.45f, 0.55f, 1}, {0.55f, 0.82f, 0.45f, 1}, {0.98f, 0.75f, 0.30f, 1}};
// A door's volume: deep across the opening, as high as the porter and a little longer than
// the opening, so that the door opens before anyone reaches a leaf.
constexpr float kDoorVolumeDepth = 3.0f;
constexpr float kDoorVolumeHeight = 2.0f;
constexpr float kDoorVolumeOverhang = 0.6f;
constexpr float kSlidingLeafThickness = 0.1f;
constexpr float kSwingingLeafThickness = 0.08f;

}  // namespace

std::string CandidateName(GamePlay::FloorSystem::FloorType type) {
    return "Floor " + GamePlay::FloorSystem::ToString(type);
}

// Appends to the lists in floor and frame without clearing them, so a second call with the same
// ones would add its entries after the first's.
void CandidateBuilder::Build(GameObject& owner, GamePlay::FloorSystem::Floor& floor, const LevelCandidate& c,
                             HotelFrame::Candidate& frame) {
    GameObject* furniture = AddGroup(world_, &owner, "Furniture");
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        const LevelPiece& p = c.pieces[i];
        const std::string name = p.box.name.empty() ? "Piece " + std::to_string(i) : p.box.name;
        // Grown from its foot: the piece's pivot sits on the floor, its model above it.
        GameObject* piece = AddGroup(world_, furniture, name,
                                     {p.box.center.x, p.box.center.y - p.box.size.y / 2, p.box.center.z});
        // The half-height lift cancels the drop of the pivot: a box 1 high centred at 0.5 gets its
        // pivot at 0 and its model at 0.5, so scaling the pivot stretches it upwards from its
        // foot.
        Engine::MeshRenderer* mesh = AddShape(world_, piece, "Model", p.shape, {0, p.box.size.y / 2, 0},
                                              p.box.size, palette_[Role::InnerWall]);
        mesh->colorOverride = p.box.color;
        // Box pieces alone get a collider and a non-walkable navigation source; other shapes get
        // neither here.
        if (p.shape == PrimitiveShape::Box) {
            GameObject* model = mesh->gameObject();
            model->AddComponent<Engine::BoxCollider>()->setSize({1, 1, 1});
            auto* source = model->AddComponent<Engine::NavMeshSource>();
            source->SetBox({}, {1, 1, 1});
            source->setWalkable(false);
        }
        floor.scaleObjects.emplace_back(piece->transform());
    }
    GameObject* figures = AddGroup(world_, &owner, "Figures");
    for (std::size_t i = 0; i < c.figures.size(); ++i) {
        GameObject* figure = AddMarker(world_, figures, "Figure " + std::to_string(i), c.figures[i]);
        AddShape(world_, figure, "Body", PrimitiveShape::Capsule, kFigureBodyAt, kFigureBody,
                 FigureColour(i));
        AddShape(world_, figure, "Head", PrimitiveShape::Sphere, kFigureHeadAt, kFigureHead,
                 palette_[Role::InnerWall])
            ->colorOverride = kFigureSkin;
        floor.characters.emplace_back(figure->transform());
    }
    // Utility kinds fill the two station lists and leave frame.rooms untouched; other kinds do the
    // reverse. The station lists keep the candidate's order, so an index means the same station in
    // both.
    if (GamePlay::FloorSystem::IsUtilityFloor(c.type)) {
        GameObject* stations = AddGroup(world_, &owner, "Station Sites");
        for (std::size_t i = 0; i < c.sourceStations.size(); ++i)
            frame.sourceStations.emplace_back(
                AddMarker(world_, stations, "Source Station " + std::to_string(i), c.sourceStations[i])
                    ->transform());
        for (std::size_t i = 0; i < c.processStations.size(); ++i)
            frame.processStations.emplace_back(
                AddMarker(world_, stations, "Process Station " + std::to_string(i), c.processStations[i])
                    ->transform());
    } else {
        frame.rooms = AddGroup(world_, &owner, kRoomsGroup);
    }
    for (std::size_t i = 0; i < c.doors.size(); ++i)
        frame.doors.emplace_back(BuildDoor(owner, c.doors[i], "Door " + std::to_string(i)));
}

// The opening runs along the door's local z and is passed along its x; sliding leaves part
// along z, a swinging leaf turns about its hinge at the opening's −z end.
GameObject* CandidateBuilder::BuildDoor(GameObject& owner, const LevelDoor& d, const std::string& name) {
    GameObject* door = AddMarker(world_, &owner, name, d.position);
    GameObject* volume =
        AddBox(world_, door, "Trigger", {0, kDoorVolumeHeight / 2, 0},
               {kDoorVolumeDepth, kDoorVolumeHeight, d.width + kDoorVolumeOverhang}, Part::Trigger);
    const Engine::MaterialHandle& material = palette_[Role::Door];
    if (d.sliding) {
        // Each leaf covers half the opening: with a width of 2 they are 1 long, centred at z 0.5
        // and −0.5, and meet at 0.
        const Vector3 leaf{kSlidingLeafThickness, d.height, d.width / 2};
        GameObject* left = AddBox(world_, door, "Left Door", {0, d.height / 2, d.width / 4}, leaf,
                                  Part::Render | Part::Solid, material);
        GameObject* right = AddBox(world_, door, "Right Door", {0, d.height / 2, -d.width / 4}, leaf,
                                   Part::Render | Part::Solid, material);
        auto* slider = volume->AddComponent<GamePlay::StairSystem::SliderDoorTrigger>();
        slider->leftDoor = left->transform();
        slider->rightDoor = right->transform();
        slider->shouldBlock = d.shouldBlock;
    } else {
        // The leaf hangs half a width from the hinge, so turning the hinge swings it about its
        // edge. For a width of 2 the hinge is at z −1 and the closed leaf is centred at 0. Unlike
        // the sliding leaves it is not made Solid.
        GameObject* hinge = AddGroup(world_, door, "Hinge", {0, 0, -d.width / 2});
        AddBox(world_, hinge, "Leaf", {0, d.height / 2, d.width / 2},
               {kSwingingLeafThickness, d.height, d.width}, Part::Render, material);
        auto* swing = volume->AddComponent<GamePlay::StairSystem::OpenDoorTrigger>();
        swing->door = hinge->transform();
        swing->openInside = d.openInside;
    }
    return door;
}

// Creates a colour's material on first use and shares it between figures with the same remainder:
// figures 1 and 5 both get slot 1. The returned reference points into this builder.
const Engine::MaterialHandle& CandidateBuilder::FigureColour(std::size_t i) {
    const std::size_t k = i % std::size(kFigureColours);
    if (!figureMaterials_[k]) figureMaterials_[k] = Engine::Material::Create("Figure", kFigureColours[k]);
    return figureMaterials_[k];
}

}  // namespace Halcyra::Level
