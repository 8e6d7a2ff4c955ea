#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/core/FloorType.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::GamePlay::FloorSystem {

class Floor;
class FloorPrompt;

/// The build panel: three offer cards drawn from a rotating queue of one card per floor
/// type. Taking a utility type moves its card to the back of the queue, so the offers
/// change from storey to storey; the rooms card keeps its place.
class BuildUI : public Zember::Ostrin::Singleton<BuildUI> {
public:
    static constexpr int kShownPrompts = 3;

    Engine::Handle<Engine::GameObject> panelHolder;         ///< Open while active.
    std::vector<Engine::Handle<FloorPrompt>> floorPrompts;  ///< The queue, one card per type.
    Engine::Handle<FloorPrompt> selectedType1, selectedType2, selectedType3;
    int selectedFloorIndex = 0;  ///< Cache of the count's fallback.
    /// Where the three shown cards stand (anchored positions, first offer first); empty:
    /// where they were put.
    std::vector<Engine::Vector2> slotPositions;

    /// A card's money or video button: the candidate and its price before the counts rise.
    Engine::Event<Floor*, int> OnFloorOpenedByMoney;
    Engine::Event<Floor*, int> OnFloorOpenedByRewarded;

    /// Floor offers taken in all, under "selectedFloorIndex"; while absent, the sum of every
    /// card's taken count.
    int SelectedFloorIndex();
    void SetSelectedFloorIndex(int value);

    const std::map<FloorType, Engine::Handle<FloorPrompt>>& FloorsDictionary() const {
        return floorsDictionary_;
    }
    FloorPrompt* PromptOf(FloorType type) const;
    bool IsOpen() const;

    /// Sets up the queue and installs the count as the source of floor prices.
    void Awake() override;
    void OnDestroy() override;

    /// Fills the three offer slots (written back to the caller's) and opens the panel with
    /// the candidates of `targetFloors` on the matching cards.
    void SetCurrentFloors(const std::vector<Engine::Handle<Floor>>& targetFloors, FloorType& prompt1,
                          FloorType& prompt2, FloorType& prompt3);
    void OpenPanel(FloorType t1, FloorType t2, FloorType t3);
    void ClosePanel();
    /// The queue step: a utility card moves to the back; the rooms card stays.
    FloorType SelectPrompt(int index);
    /// A floor of `type` was taken: its card steps through the queue and both counts rise.
    void FloorTaken(FloorType type);

private:
    void Reindex();
    void AttachHandlers(FloorPrompt& prompt);
    void OnJoystickDown();

    std::map<FloorType, Engine::Handle<FloorPrompt>> floorsDictionary_;
    bool joystickSubscribed_ = false;
};

}  // namespace Halcyra::GamePlay::FloorSystem
