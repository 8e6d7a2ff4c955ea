#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/PromptManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/config/EconomyReport.h"
#include "game/management/ManagementUI.h"
#include "game/management/UpgradeButton.h"
#include "game/management/UpgradeList.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay::HotelManagement::Testing {

/// The lines bought with money while it lives, in order. It leaves the process-wide
/// notification when it goes, even out of a failed assertion.
struct Purchases {
    std::vector<ActionType> bought;
    Purchases() {
        ManagementUI::OnUpgradeBought.Add(this, [this](ActionType type) { bought.push_back(type); });
    }
    ~Purchases() { ManagementUI::OnUpgradeBought.RemoveAllOf(this); }
    Purchases(const Purchases&) = delete;
    Purchases& operator=(const Purchases&) = delete;
};

/// A level scene with the porter (money front, carry stack, joystick), the prompt manager,
/// the save manager and the ad manager; each office test adds its office in `build`. A
/// restart is a new world on the same preference store.
class OfficeFixture : public ::testing::Test {
protected:
    using RwCallback = Monetization::RwManager::RwCallback;

    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PublisherSdk::Reset();
        RemoteSet::EconomyReport::ResetAllToBuiltIn();
        Zember::Ostrin::HapticManager::ResetState();
        Monetization::RwManager::isRWWatching = Monetization::RwManager::isRwWatching = false;
    }
    void TearDown() override {
        world.reset();
        Engine::AdNetwork::Instance().Reset();
        Engine::PublisherSdk::Reset();
        RemoteSet::EconomyReport::ResetAllToBuiltIn();
        Engine::PlayerPrefs::DeleteAll();
    }

    /// Builds the scene and runs its first frame; `build` adds the office.
    void Open(std::function<void()> build) {
        world.reset();
        world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
        world->RegisterScene("Office", [build](Engine::Scene&) {
            Engine::GameObject::Create("SaveManager")
                ->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
            Engine::GameObject::Create("Prompts")->AddComponent<Zember::Ostrin::UI::PromptManager>();
            Engine::GameObject::Create("Joystick")->AddComponent<VariableJoystick>();
            Engine::GameObject::Create("RwManager")->AddComponent<Monetization::RwManager>();
            Engine::GameObject* porter = Engine::GameObject::Create("Porter");
            porter->AddComponent<Zember::Ostrin::Economy::PlayerMoney>();
            porter->AddComponent<PlayerInputController>();
            porter->AddComponent<Player>();
            Engine::GameObject* stack = Engine::GameObject::Create("Stack", porter->transform());
            stack->AddComponent<MultiTypeStack>();
            stack->AddComponent<LimitedMultiTypeStack>()->stackLimit = 3;
            build();
        });
        world->LoadScene("Office");
        world->Step();
        world->Step();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world->Step();
    }
    void Save() { SaveLoadSystem::SaveLoadCore::SaveManager::Instance()->SaveGame(); }

    static void SetBalance(int balance) {
        using Zember::Ostrin::Economy::GameEconomy;
        GameEconomy::AdjustPlayerMoney(balance - GameEconomy::PlayerMoney());
    }
    static int Balance() { return Zember::Ostrin::Economy::GameEconomy::PlayerMoney(); }
    static int PorterLimit() { return Player::Instance()->LimitedMultiTypeStack()->stackLimit; }
    static VariableJoystick* Joystick() {
        return Player::Instance()->PlayerInputController()->VariableJoystick();
    }
    static bool PromptOpen() { return Zember::Ostrin::UI::PromptManager::Instance()->IsPromptOpen; }

    /// Every rewarded result of the game reaches every office panel.
    static void Reward(RwCallback result, const std::string& eventId) {
        Monetization::RwManager* ads = Monetization::RwManager::Instance();
        if (!ads) throw std::logic_error("no ad manager");
        const std::string id = eventId;
        ads->OnRewardedAdResultCallback.Invoke(result, id);
    }
    /// Names of the analytics events sent so far.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Engine::PublisherSdk::Events()) names.push_back(e.name);
        return names;
    }

    /// An upgrade list with `levels` levels after the start entry.
    static UpgradeList* MakeList(const std::string& name, int levels, Engine::Transform* parent) {
        auto* list = Engine::GameObject::Create(name, parent)->AddComponent<UpgradeList>();
        list->upgradeList.resize(static_cast<std::size_t>(levels) + 1);
        return list;
    }

    /// A row of `type` with a price text, both buttons, a "MAX" label, one object closed at the
    /// top, `pips` pips and a grey overlay, under `parent`.
    static UpgradeButton* MakeRow(ActionType type, int pips, Engine::Transform* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("Row", parent);
        auto* row = root->AddComponent<UpgradeButton>();
        row->actionType = type;
        row->panelHolder = root;
        row->priceText = Engine::GameObject::Create("Price", root->transform())->AddComponent<Engine::Text>();
        row->moneyButton =
            Engine::GameObject::Create("Money", root->transform())->AddComponent<Engine::Button>();
        row->rewardedButton =
            Engine::GameObject::Create("Video", root->transform())->AddComponent<Engine::Button>();
        Engine::GameObject* max = Engine::GameObject::Create("Max", root->transform());
        max->SetActive(false);
        row->maxText = max;
        row->closeOnMax.push_back(Engine::GameObject::Create("Icon", root->transform()));
        for (int i = 0; i < pips; ++i)
            row->levelBarObjects.push_back(Engine::GameObject::Create("Pip", root->transform()));
        Engine::GameObject* grey = Engine::GameObject::Create("Grey", root->transform());
        grey->SetActive(false);
        row->disabledColor = grey;
        return row;
    }
    /// The target of a handle that must be set.
    template <class T>
    static T& Ref(const Engine::Handle<T>& handle) {
        T* target = handle.get();
        if (!target) throw std::logic_error("an object of the fixture is gone");
        return *target;
    }
    static int PipsShown(const UpgradeButton& row) {
        int shown = 0;
        for (const auto& pip : row.levelBarObjects) shown += Ref(pip).activeSelf() ? 1 : 0;
        return shown;
    }
    static bool ShowsMax(const UpgradeButton& row) {
        return Ref(row.maxText).activeSelf() && Ref(row.priceText).text() == "MAX" &&
               !Ref(row.moneyButton).gameObject()->activeSelf() &&
               !Ref(row.rewardedButton).gameObject()->activeSelf();
    }

    std::unique_ptr<Engine::World> world;
};

}  // namespace Halcyra::GamePlay::HotelManagement::Testing
