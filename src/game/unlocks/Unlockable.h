#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/unlocks/Requirements.h"
#include "game/unlocks/UnlockZoneBase.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class UnlockableTrigger;

/// An unlock zone: a patch of floor in front of something buyable. Money paid into it is
/// kept per zone under keys that start with its thing's `EventId` ("isUnlocked",
/// "spent_i", "met_i", "shouldColorChange"); once the price is paid the zone opens its
/// thing and disappears, and at the next start the thing reopens silently.
/// The confetti, exit points, canvas (it carries the bars and texts), colour switch and
/// open state are the `UnlockZoneBase`'s; the confetti stands above the first text.
class Unlockable : public UnlockZoneBase {
public:
    using RequirementType = Requirements::RequirementType;

    static constexpr int kCanvasShrinkTweenId = 79;  ///< The canvas shrinking on unlock.

    std::vector<Engine::Handle<Engine::UIImage>> fillBars;     ///< Bar i shows requirement i.
    std::vector<Engine::Handle<Engine::Text>> remainingTexts;  ///< Text i: what requirement i lacks.
    Engine::Handle<UnlockableTrigger> unlockableTrigger;
    std::vector<Requirements> requirements;  ///< The scene's list, the money requirement first.

    // ---- life cycle
    /// Finds the thing, takes its price, registers with the save manager, shows the state.
    void Awake() override;
    /// Applies the saved state (loading it first if the save manager has not), then greys
    /// a still locked thing.
    void Start() override;

    // ---- requirements
    /// Pays `value` into the first requirement of `type`; true when the zone is (now or
    /// already) open. A zone without such a requirement changes nothing and gives false.
    bool Spend(RequirementType requirementType, int value);
    /// First requirement of the type, or null.
    Requirements* GetRequirementOf(RequirementType requirementType);
    /// Remembers GetRequirementOf's result as the current requirement.
    void SetCurrentRequirement(RequirementType requirementType);
    Requirements* CurrentRequirement();
    /// requiredAmount of the first requirement of the type; 0 without one.
    int GetRequiredAmountFrom(RequirementType requirementType) const;
    int RequiredMoney() const { return GetRequiredAmountFrom(RequirementType::Money); }
    /// Adds to `req.Spent` and nothing else.
    static void SpendAmountFrom(Requirements& req, int spendAmount) { req.Spent += spendAmount; }
    void ResetRequirements();
    /// Recomputes every requirement's payment step from its price.
    void SetRequirementSpendAmount();

    // ---- state
    /// Applies a state; reads the saved one first while it has not been read.
    void InitUnlockable(bool isUnlocked, const std::vector<Requirements>& req);
    /// Opens the zone during play: level progress, haptics, confetti, the thing's own opening.
    void Unlock();

    // ---- visuals
    void ChangeColour();
    void SetFillBarValue();
    void SetTextValues();
    void UpdateVisuals();

    // ---- ISavable
    void Save() override;
    void Load() override;

protected:
    Engine::GameObject* TriggerObject() const override;

private:
    std::optional<std::size_t> currentRequirement_;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
