/*
 * Runs the build panel from offer to sale. SetCurrentFloors settles which three types are offered,
 * OpenPanel shows their cards and wires the buttons, and a press is only passed on as an event
 * carrying the candidate and its price. When the sale goes through, the listener calls FloorTaken
 * and then ClosePanel: the first rotates the queue and raises the counts, the second stores the
 * new queue positions. The order of floorPrompts is the live queue, and the cards' stored
 * positions match a rotated queue only after Reindex.
 */
#include "game/floors/BuildUI.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/PromptManager.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorPrompt.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/VariableJoystick.h"

namespace Halcyra::GamePlay::FloorSystem {
namespace {

using Zember::Ostrin::PlayerPrefKeys;

// Null when the porter, his input or the joystick is missing, as can happen while a scene is being
// torn down, so callers test the result before they subscribe or unsubscribe.
VariableJoystick* Joystick() {
    Player* porter = Player::Instance();
    PlayerInputController* input = porter ? porter->PlayerInputController() : nullptr;
    return input ? input->VariableJoystick() : nullptr;
}

}  // namespace

void BuildUI::Awake() {
    for (std::size_t i = 0; i < floorPrompts.size(); ++i) {
        FloorPrompt* p = floorPrompts[i].get();
        if (!p) continue;
        if (p->IndexCount() < 0)
            p->SetIndexCount(static_cast<int>(i));
        else
            Reindex();
        // Keyed by type, so the lookup keeps working however the queue is rotated later; of two
        // cards with one type, the later one would win.
        floorsDictionary_[p->floorType] = p;
    }
    // Outlives the panel harmlessly: once it is gone the stored count is read directly.
    RemoteSet::ConfigurableFloorPriceData::SelectedFloorIndexSource = [self = Engine::Handle<BuildUI>(this)] {
        return self ? self->SelectedFloorIndex()
                    : Engine::PlayerPrefs::GetInt(PlayerPrefKeys::Key::SelectedFloorIndex, 0);
    };
}

void BuildUI::OnDestroy() {
    if (VariableJoystick* joystick = Joystick(); joystick && joystickSubscribed_)
        joystick->OnPointerDownEvent.Remove<&BuildUI::OnJoystickDown>(this);
}

int BuildUI::SelectedFloorIndex() {
    if (Engine::PlayerPrefs::HasKey(PlayerPrefKeys::Key::SelectedFloorIndex))
        return Engine::PlayerPrefs::GetInt(PlayerPrefKeys::Key::SelectedFloorIndex, 0);
    // Zero doubles as "not summed yet": a sum of 0 is worked out again on the next call, while any
    // other sum is kept. Counts of 2, 0 and 1 give 3. Once the key exists, this field is no longer
    // read.
    if (selectedFloorIndex == 0)
        for (const auto& h : floorPrompts)
            if (const FloorPrompt* p = h.get()) selectedFloorIndex += p->SelectedCount();
    return selectedFloorIndex;
}

// Writes the store only. That is enough, because from then on the key is present and
// SelectedFloorIndex returns it ahead of the cached sum.
void BuildUI::SetSelectedFloorIndex(int value) {
    Engine::PlayerPrefs::SetInt(PlayerPrefKeys::Key::SelectedFloorIndex, value);
}

FloorPrompt* BuildUI::PromptOf(FloorType type) const {
    auto it = floorsDictionary_.find(type);
    return it == floorsDictionary_.end() ? nullptr : it->second.get();
}

bool BuildUI::IsOpen() const {
    const Engine::GameObject* panel = panelHolder.get();
    return panel && panel->activeSelf();
}

void BuildUI::Reindex() {
    for (std::size_t i = 0; i < floorPrompts.size(); ++i)
        if (FloorPrompt* p = floorPrompts[i].get()) p->SetIndexCount(static_cast<int>(i));
}

// Moves only the list. The stored positions stay as they were until Reindex runs, so a caller that
// rotates the queue has to see that it does. An empty handle reports NONE but still goes to the
// back.
FloorType BuildUI::SelectPrompt(int index) {
    if (index < 0 || index >= static_cast<int>(floorPrompts.size())) {
        Engine::Log::Error("BuildUI.SelectPrompt: index out of range: " + std::to_string(index), this);
        return FloorType::NONE;
    }
    const Engine::Handle<FloorPrompt> card = floorPrompts[static_cast<std::size_t>(index)];
    const FloorType type = card ? card->floorType : FloorType::NONE;
    if (type == FloorType::ROOMS) return type;
    floorPrompts.erase(floorPrompts.begin() + index);
    floorPrompts.push_back(card);
    return type;
}

void BuildUI::SetCurrentFloors(const std::vector<Engine::Handle<Floor>>& targetFloors, FloorType& prompt1,
                               FloorType& prompt2, FloorType& prompt3) {
    if (targetFloors.size() != floorPrompts.size()) Engine::Log::Error("Prompt Floor Count MissMatch", this);
    // A store erased since the panel was made (the first-time tutorial's restart) has lost the
    // queue positions stored then; they are stored again as the panel's creation did.
    for (const auto& h : floorPrompts)
        if (const FloorPrompt* p = h.get(); p && p->IndexCount() < 0) {
            Reindex();
            break;
        }
    // A queue that is too short, or an empty handle in it, yields NONE instead of an invalid
    // access.
    const auto typeAt = [this](std::size_t i) {
        const FloorPrompt* p = i < floorPrompts.size() ? floorPrompts[i].get() : nullptr;
        return p ? p->floorType : FloorType::NONE;
    };
    // Once a utility storey stands, the first offer is the rooms card. Before that, a rooms offer
    // is swapped for the utility at index 1, and the rotation happens before slots 2 and 3 are
    // read: from ROOMS, A, B, C the first slot gets A, the queue becomes ROOMS, B, C, A, and the
    // others get B and C. No type is offered twice that way.
    if (PlayerPrefKeys::HasUtilityBuilt())
        prompt1 = FloorType::ROOMS;
    else if (prompt1 == FloorType::ROOMS)
        prompt1 = SelectPrompt(1);
    // Zero or below means the slot was not filled yet. A slot filled earlier is left alone, so the
    // caller sees the same offers on its next visit even if the queue has moved on.
    if (static_cast<int>(prompt2) <= 0) prompt2 = typeAt(1);
    if (static_cast<int>(prompt3) <= 0) prompt3 = typeAt(2);
    OpenPanel(prompt1, prompt2, prompt3);
    // Setting the candidates after the panel opens is in time, since the button handlers read the
    // card's floor when pressed and not when attached.
    for (const auto& target : targetFloors)
        if (Floor* f = target.get())
            if (FloorPrompt* card = PromptOf(f->floorType)) card->floor = f;
}

void BuildUI::OpenPanel(FloorType t1, FloorType t2, FloorType t3) {
    // A second call while open would attach the handlers again, and one press would then raise its
    // event twice.
    if (IsOpen()) return;
    if (VariableJoystick* joystick = Joystick(); joystick && !joystickSubscribed_) {
        joystick->OnPointerDownEvent.Add<&BuildUI::OnJoystickDown>(this);
        joystickSubscribed_ = true;
    }
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(true);
    selectedType1 = PromptOf(t1);
    selectedType2 = PromptOf(t2);
    selectedType3 = PromptOf(t3);
    for (FloorPrompt* card : {selectedType1.get(), selectedType2.get(), selectedType3.get()})
        if (card) AttachHandlers(*card);
    std::size_t slot = 0;
    for (FloorPrompt* card : {selectedType1.get(), selectedType2.get(), selectedType3.get()}) {
        if (card) {
            if (slot < slotPositions.size())
                if (auto* rt = card->promptPanel ? card->promptPanel->GetComponent<Engine::RectTransform>()
                                                 : nullptr)
                    rt->anchoredPosition = slotPositions[slot];
            card->OpenPrompt();
        }
        // Counts empty slots too, so a missing second card leaves a gap and the third still stands
        // at the third position.
        ++slot;
    }
    if (auto* prompts = Zember::Ostrin::UI::PromptManager::Instance()) prompts->OpenPrompt();
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
}

// The counts rise when the floor is really taken (FloorTaken), not on the press: a press the
// balance no longer covers, or a video that fails, must not make the next floor dearer.
void BuildUI::AttachHandlers(FloorPrompt& prompt) {
    // The handlers hold a handle and not the reference, so a press after the card is destroyed
    // does nothing. Price and candidate are both read at the press.
    const Engine::Handle<FloorPrompt> card = &prompt;
    if (Engine::Button* money = prompt.moneyButton.get())
        money->onClick.AddListener(this, [this, card] {
            if (FloorPrompt* c = card.get()) OnFloorOpenedByMoney.Invoke(c->floor.get(), c->Price());
        });
    if (Engine::Button* video = prompt.rewardedButton.get())
        video->onClick.AddListener(this, [this, card] {
            if (FloorPrompt* c = card.get()) OnFloorOpenedByRewarded.Invoke(c->floor.get(), c->Price());
        });
}

void BuildUI::FloorTaken(FloorType type) {
    FloorPrompt* card = PromptOf(type);
    if (!card) return;
    // Uses the stored position as a list index, which requires the two to agree; they do after
    // Reindex.
    SelectPrompt(card->IndexCount());
    // Read before the type's count rises: while the total is not stored yet it is the sum of
    // those counts, and reading it after would count this floor twice.
    const int taken = SelectedFloorIndex();
    card->SetSelectedCount(card->SelectedCount() + 1);
    // With counts of 1 and 2 and no stored or cached total, taken is 3, this type goes from 2 to
    // 3, and 4 is stored.
    SetSelectedFloorIndex(taken + 1);
}

void BuildUI::ClosePanel() {
    if (!IsOpen()) return;
    if (VariableJoystick* joystick = Joystick(); joystick && joystickSubscribed_)
        joystick->OnPointerDownEvent.Remove<&BuildUI::OnJoystickDown>(this);
    joystickSubscribed_ = false;
    for (FloorPrompt* card : {selectedType1.get(), selectedType2.get(), selectedType3.get()}) {
        if (!card) continue;
        // Removes by owner, which takes off the lambdas added in AttachHandlers without keeping a
        // token for each. Left in place, they would pile up with every opening.
        if (Engine::Button* b = card->moneyButton.get()) b->onClick.RemoveListenersOf(this);
        if (Engine::Button* b = card->rewardedButton.get()) b->onClick.RemoveListenersOf(this);
        card->ClosePrompt();
    }
    // Stores the order left by SelectPrompt, so that the next FloorTaken finds its card at the
    // stored position.
    Reindex();
    if (auto* prompts = Zember::Ostrin::UI::PromptManager::Instance()) prompts->ClosePrompt();
    if (Engine::GameObject* panel = panelHolder.get()) panel->SetActive(false);
}

void BuildUI::OnJoystickDown() {
    ClosePanel();
}

}  // namespace Halcyra::GamePlay::FloorSystem
