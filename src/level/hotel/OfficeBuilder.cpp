#include "level/hotel/OfficeBuilder.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/management/CurvedText.h"
#include "game/management/FinanceController.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/HotelInformationController.h"
#include "game/management/HotelNameWorld.h"
#include "game/management/HrController.h"
#include "game/management/HrControllerUI.h"
#include "game/management/ManagementUITrigger.h"
#include "game/management/ManagerController.h"
#include "game/management/ManagerControllerUI.h"
#include "game/management/UpgradeList.h"
#include "game/unlocks/Unlockable.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using namespace GamePlay::HotelManagement;

// Over every other virtual camera, the unlock camera's included: the panel needs its office.
constexpr int kOfficeCameraPriority = 40;
constexpr Engine::Color kSignInk{0.99f, 0.82f, 0.30f, 1.0f};

// A line has one entry per level of its table after the starting entry; the controller fills in
// the table's figures.
template <class Table>
UpgradeList* Line(GameObject& parent, const char* name, const Table& table) {
    auto* list = GameObject::Create(name, parent.transform())->AddComponent<UpgradeList>();
    list->upgradeList.resize(table.size() + 1);
    return list;
}

GamePlay::HotelManagement::ManagementUI* Controller(GameObject& office, const LevelOffice& o,
                                                    const OfficePanels& panels, const StaffParts& staff) {
    switch (o.kind) {
        case OfficeKind::Manager: {
            GameObject* go = GameObject::Create("Manager", office.transform());
            auto* c = go->AddComponent<ManagerOffice::ManagerController>();
            using Tables = RemoteSet::ConfigurableManagerData;
            c->playerCapacityUpgradeList = Line(*go, "Capacity", Tables::PlayerCapacityUpgrade);
            c->bookingPriceUpgradeList = Line(*go, "Booking", Tables::BookingPriceUpgradeAmount);
            auto* ui = panels.manager.get();
            if (ui) ui->managerController = c, ui->hotelNameUI = panels.hotelName;
            return ui;
        }
        case OfficeKind::Hr: {
            GameObject* go = GameObject::Create("Hr", office.transform());
            auto* c = go->AddComponent<HrOffice::HrController>();
            using Tables = RemoteSet::ConfigurableHrData;
            c->speedUpgradeList = Line(*go, "Speed", Tables::SpeedUpgradeAmount);
            c->capacityUpgradeList = Line(*go, "Capacity", Tables::CapacityUpgradeAmount);
            c->agents = staff.bellboys;
            auto* ui = panels.hr.get();
            if (ui) ui->hrController = c;
            return ui;
        }
        case OfficeKind::Finance:
            GameObject::Create("Finance", office.transform())
                ->AddComponent<FinanceOffice::FinanceController>();
            return panels.finance.get();
    }
    return nullptr;
}

void BuildOffice(Engine::World& world, GameObject& group, const HotelFrame::Storey& storey,
                 const LevelOffice& o, const OfficePanels& panels, const StaffParts& staff) {
    const LevelUnlockZone& z = o.zone;
    auto* zone = BuildUnlockZone(world, group, z);
    GameObject* zoneObject = zone->gameObject();
    GameObject* office =
        AddGroup(world, zoneObject, "Office", z.fixture.position - z.position, z.fixture.yaw);
    for (std::size_t i = 0; i < z.pieces.size(); ++i) AddLevelPiece(world, office, z.pieces[i], i);
    ManagementUI* ui = Controller(*office, o, panels, staff);

    GameObject* cam = AddGroup(world, &group, "CM vcam " + z.name, o.camera);
    auto* vcam = cam->AddComponent<Engine::VirtualCamera>();
    vcam->priority = kOfficeCameraPriority;
    vcam->lookAt = AddGroup(world, &group, z.name + " Camera Target", o.cameraAt)->transform();
    cam->SetActive(false);

    GameObject* desk = AddBox(world, office, "Desk", o.desk.center, o.desk.size, BoxPart::Trigger);
    auto* trigger = desk->AddComponent<ManagementUITrigger>();
    trigger->managementUI = ui;
    trigger->managementCam = cam;
    // A shrunk volume still meets the porter at its point: the desk waits for the purchase.
    desk->SetActive(false);
    Engine::Handle<GameObject> deskHandle = desk;
    zone->OnUnlock.Add(zone, [deskHandle] {
        if (GameObject* d = deskHandle.get()) d->SetActive(true);
    });

    // Shrunk to nothing rather than inactive until bought: the controller must register with
    // the save manager as the scene loads, or its levels would never be replayed.
    office->transform()->setLocalScale({0, 0, 0});
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*zoneObject, storey.layer);
}

Engine::WorldText* Sign(Engine::World& world, GameObject* parent, const char* name, const LevelSign& sign,
                        const std::string& text) {
    GameObject* go = AddGroup(world, parent, name, sign.point.position, sign.point.yaw);
    auto* label = go->AddComponent<Engine::WorldText>();
    label->text = text;
    label->size = sign.size;
    label->color = kSignInk;
    label->bold = true;
    return label;
}

// A flat five-pointed star in the parent's XY plane, `radius` to its tips. There is no star
// primitive: each point is two wedges back to back (a wedge's side is a right triangle), over
// a disc that fills the middle.
void AddStar(Engine::World& world, GameObject* parent, Engine::Vector3 at, float radius,
             const Engine::MaterialHandle& material) {
    using Engine::PrimitiveShape;
    using Engine::Quaternion;
    constexpr float kDepth = 0.06f;
    const float inner = radius * 0.4f;  // the inner corners, as on a drawn star
    const float cos36 = std::cos(std::numbers::pi_v<float> / 5),
                sin36 = std::sin(std::numbers::pi_v<float> / 5);
    const float halfBase = inner * sin36, length = radius - inner * cos36;
    GameObject* star = AddGroup(world, parent, "Star", at);
    GameObject* disc = AddShape(world, star, "Middle", PrimitiveShape::Cylinder, {},
                                {2 * inner, kDepth, 2 * inner}, material)
                           ->gameObject();
    disc->transform()->setLocalRotation(Quaternion::Euler(90, 0, 0));
    for (int k = 0; k < 5; ++k) {
        GameObject* point = AddGroup(world, star, "Point " + std::to_string(k));
        point->transform()->setLocalRotation(Quaternion::Euler(0, 0, 72.0f * k));
        for (const float side : {0.0f, 180.0f}) {
            // The wedge's right angle at the point's base centre, one leg along the base and
            // one up the point's axis; the second half is the first turned about that axis.
            GameObject* half =
                AddGroup(world, point, side == 0 ? "Half" : "Other Half", {0, inner * cos36, 0});
            half->transform()->setLocalRotation(Quaternion::Euler(0, side, 0));
            GameObject* wedge = AddShape(world, half, "Wedge", PrimitiveShape::Ramp,
                                         {halfBase / 2, length / 2, 0}, {kDepth, length, halfBase}, material)
                                    ->gameObject();
            wedge->transform()->setLocalRotation(Quaternion::Euler(0, -90, 0));
        }
    }
}

}  // namespace

void BuildOffices(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                  const OfficePanels& panels, const StaffParts& staff) {
    const LevelOffices& s = level.offices;
    std::map<int, GameObject*> groups;
    for (const LevelOffice& o : s.offices) {
        const HotelFrame::Storey* storey = hotel.StoreyAt(o.zone.storey);
        if (!storey || !storey->root) continue;
        GameObject*& group = groups[storey->number];
        if (!group) group = AddGroup(world, storey->root.get(), "Offices");
        BuildOffice(world, *group, *storey, o, panels, staff);
    }
    if (s.offices.empty()) return;
    const HotelFrame::Storey* lobby = hotel.StoreyAt(0);
    GameObject* root = lobby ? lobby->root.get() : nullptr;

    Engine::WorldText* name = Sign(world, root, "Hotel Name Sign", s.nameSign, HotelNameWorld::kDefaultName);
    auto* curve = name->gameObject()->AddComponent<CurvedText>();
    curve->radius = s.nameRadius;
    name->gameObject()->AddComponent<HotelNameWorld>()->hotelNameText = name;

    Engine::WorldText* stars = Sign(world, root, "Star Sign", s.starSign, "1");
    auto* info = stars->gameObject()->AddComponent<HotelInformationController>();
    info->hotelStarCountTMP = stars;
    info->starCountAdjustRate = s.moneyPerStar;
    // The figure starts beside the star and grows away from it ("1" to "4.7"). A sign faces
    // the room, so its reading left is its own +x.
    stars->alignment = Engine::HorizontalAlignment::Left;
    AddStar(world, stars->gameObject(), {s.starSign.size * 0.9f, 0.05f, 0}, s.starSign.size * 0.75f,
            Engine::Material::Create("Star", kSignInk));
    if (lobby)
        for (Engine::WorldText* sign : {name, stars})
            Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*sign->gameObject(), lobby->layer);
}

}  // namespace Halcyra::Level
