#include "game/floors/Floor.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/carrying/Money.h"
#include "game/floors/FloorManager.h"

namespace Halcyra::GamePlay::FloorSystem {

void Floor::Awake() {
    // Opening activates the object, which may be what brings us here: then the opening
    // that is already under way does the work.
    if (floorId <= 1 && !opening_) OpenFloor();
    const std::size_t n = std::min<std::size_t>(doPathPoints.size(), kPathPointCount);
    for (std::size_t i = 0; i < n; ++i)
        if (const Engine::Transform* point = doPathPoints[i].get()) doPathPositions[i] = point->position();
}

void Floor::OpenFloor() {
    opening_ = true;
    gameObject()->SetActive(true);
    // A candidate floor hangs under its storey's shell, which opens with it.
    for (Engine::Transform* up = transform()->parent(); up; up = up->parent())
        if (!up->gameObject()->activeSelf()) up->gameObject()->SetActive(true);
    opening_ = false;
    if (Engine::GameObject* way = stairFromBelow.get()) way->SetActive(true);
    if (Engine::WorldText* text = floorWallNumber.get())
        text->text = kWallNumberPrefix + std::to_string(floorId);
    if (floorId == kTopFloor)
        if (Engine::GameObject* blocker = stairBlocker.get()) blocker->SetActive(true);
    FloorManager* manager = FloorManager::Instance();
    if (!manager) {
        Engine::Log::Error("FloorManager missing !", this);
        return;
    }
    if (!manager->AppendFloor(*this)) return;
    if (AppendElevator) AppendElevator(*this);
}

void Floor::ChangeTotal(int delta) {
    totalAccumulatedMoneyOnFloor += delta;
    if (FloorManager* manager = FloorManager::Instance()) manager->TotalMoneyOnHotel += delta;
    OnAccumulatedMoneyOnFloorChanged.Invoke(totalAccumulatedMoneyOnFloor);
}

void Floor::IncreaseTotalAccumulatedMoney(int value) {
    ChangeTotal(value);
}

void Floor::RemoveMoney(Money* money) {
    if (!money) return;
    // Piles give up their newest bundles first, so the one leaving is found near the end.
    const auto it = std::find_if(moneys.rbegin(), moneys.rend(),
                                 [money](const Engine::Handle<Money>& h) { return h.get() == money; });
    if (it != moneys.rend()) moneys.erase(std::next(it).base());
    ChangeTotal(-money->Value);
}

void Floor::CollectMoneysOnFloor() {
    // Outside a frame a destroy frees at once; the list is walked over copies of the handles.
    const std::vector<Engine::Handle<Money>> bundles = std::move(moneys);
    moneys.clear();
    Engine::World& world = Engine::World::Current();
    for (const auto& h : bundles)
        if (Money* money = h.get()) {
            Engine::Tweens::KillTarget(money->transform());
            world.Destroy(money->gameObject());
        }
    totalAccumulatedMoneyOnFloor = 0;
}

}  // namespace Halcyra::GamePlay::FloorSystem
