/*
 * Runs a reception counter: it counts the groups bound for its stack and moves luggage from that
 * stack to the porter. The count falls through the stack's pop event, not in the pick-up code, so
 * whoever pops a piece frees a place. Entering the interaction zone starts a routine that repeats
 * a pick-up step until the porter leaves or the carried stack is gone. Each step goes through
 * PopLuggage, which also tells the guest manager when the counter has run empty.
 */
#include "game/guests/LuggageLoader.h"

#include <algorithm>

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/InGameUI.h"
#include "framework/ui/UIManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/guests/GuestManager.h"
#include "game/player/Player.h"
#include "game/rooms/KeyImageSpawner.h"

namespace Halcyra::GamePlay::Guests {

// Compares the groups made for the counter, not the pieces already on it, so luggage still on its
// way holds its place. A counter without a stack reads as full.
bool LuggageLoader::IsFull() const {
    const ProductStack* stack = productStack.get();
    return !stack || luggageSpawned >= stack->Limit();
}

int LuggageLoader::Weight() const {
    const ProductStack* stack = productStack.get();
    const int count = stack ? stack->CurrentObjCount() : 0;
    // Multiplied before dividing, since integer 3 / 5 would give 0: three pieces weigh 1000 * 3 /
    // 5 = 600, and seven are capped at five for 1000.
    return 1000 * std::min(count, 5) / 5;
}

void LuggageLoader::Start() {
    if (GuestManager* manager = GuestManager::Instance()) manager->luggageLoaders.emplace_back(this);
    Listen();
}

void LuggageLoader::OnEnable() {
    Listen();
}

// Also from Start: a counter given its stack after it was enabled still counts the pops.
void LuggageLoader::Listen() {
    // Both Start and OnEnable come here; the flag keeps one pop from being counted twice.
    if (listening_) return;
    if (ProductStack* stack = productStack.get()) {
        stack->OnProductPopped.Add<&LuggageLoader::OnPopped>(this);
        listening_ = true;
    }
}

void LuggageLoader::OnDisable() {
    if (!listening_) return;
    if (ProductStack* stack = productStack.get())
        stack->OnProductPopped.Remove<&LuggageLoader::OnPopped>(this);
    listening_ = false;
}

void LuggageLoader::OnPopped() {
    --luggageSpawned;
}

void LuggageLoader::OnInteractEnter() {
    Player* porter = Player::Instance();
    LimitedMultiTypeStack* stack = porter ? porter->LimitedMultiTypeStack() : nullptr;
    if (!stack) return;
    // Entering again replaces the running routine, so two never load side by side.
    if (productLoadCor_) StopRoutine(productLoadCor_);
    productLoadCor_ = StartRoutine(LoadCor(stack));
}

void LuggageLoader::OnInteractExit() {
    if (Player* porter = Player::Instance())
        if (LimitedMultiTypeStack* stack = porter->LimitedMultiTypeStack()) stack->CloseMaxText();
    if (productLoadCor_) StopRoutine(productLoadCor_);
    productLoadCor_.reset();
}

Engine::Routine LuggageLoader::LoadCor(Engine::Handle<LimitedMultiTypeStack> stack) {
    // The handle is resolved anew after each wait, so a stack destroyed in between ends the loop.
    while (LimitedMultiTypeStack* carried = stack.get()) {
        CollectNProduct(*carried);
        co_await Engine::WaitForSeconds{ItemLoadDelay};
    }
}

void LuggageLoader::CollectNProduct(LimitedMultiTypeStack& stack) {
    ProductStack* counter = productStack.get();
    if (!counter || counter->IsEmpty()) return;
    // Checked ahead of the haptic, so a full porter sees the max text without feeling an impact.
    if (stack.IsFull()) {
        stack.OpenMaxText();
        return;
    }
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
    Engine::Transform* carrier = stack.transform()->root();
    for (int i = 0; i < collectCountForOnce; ++i) {
        // Capacity can run out mid-step: with three pieces per step and one free slot, one is
        // taken, then the max text opens.
        if (stack.IsFull()) {
            stack.OpenMaxText();
            break;
        }
        if (counter->IsEmpty()) break;
        Luggage* luggage = PopLuggage();
        if (!luggage) break;
        SendKey();
        OnLuggageCollected.Invoke();
        stack.AppendToStack(luggage, carrier);
    }
}

void LuggageLoader::SendKey() {
    auto* ui = Zember::Ostrin::UI::UIManager::Instance();
    Zember::Ostrin::UI::InGameUI* hud = ui ? ui->InGameUI() : nullptr;
    if (auto* keys = hud ? hud->KeyImageSpawner<RoomSystem::KeyImageSpawner>() : nullptr)
        keys->SendKey(transform()->position());
}

Luggage* LuggageLoader::PopLuggage() {
    ProductStack* counter = productStack.get();
    if (!counter) return nullptr;
    // The group that has waited longest goes first: taking the newest would leave the
    // oldest groups seated for ever once the hotel has more rooms than a carrier takes.
    auto* luggage = dynamic_cast<Luggage*>(counter->PopOldest());
    // Tested after the pop, so taking the last piece is what triggers the check.
    if (counter->IsEmpty())
        if (GuestManager* manager = GuestManager::Instance()) manager->CheckHasLuggage();
    return luggage;
}

}  // namespace Halcyra::GamePlay::Guests
