#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/persistence/ISavable.h"
#include "game/unlocks/Requirements.h"

namespace Engine {
class Canvas;
class ParticleSystem;
class Text;
class Transform;
class UIImage;
}  // namespace Engine

namespace Halcyra::GamePlay::UnlockSystem {

class ColorSwitcher;
class IUnlockable;
class Padlock;
class UnlockableTrigger;

/// An unlock zone: a patch of floor in front of something buyable. Money paid into it is
/// kept per zone under keys that start with its thing's `EventId` ("isUnlocked",
/// "spent_i", "met_i", "shouldColorChange"); once the price is paid the zone opens its
/// thing and disappears, and at the next start the thing reopens silently.
class Unlockable : public Engine::Component,
                   public SaveLoadSystem::SaveLoadCore::ISavable,
                   public Zember::Ostrin::ITweenIdOwner {
public:
    using RequirementType = Requirements::RequirementType;

    static constexpr int kCanvasShrinkTweenId = 79;       ///< The canvas shrinking on unlock.
    static constexpr float kCanvasShrinkDuration = 0.1f;  ///< (s)
    static constexpr float kBounceScale = 1.1f;           ///< Peak of the zone's bounce.
    static constexpr float kBounceDuration = 0.15f;       ///< One way of the bounce (s).
    static constexpr float kConfettiHeight = 1.0f;        ///< Above the first text (units).

    Engine::Handle<Engine::ParticleSystem> confetti;           ///< Played on unlock; may be empty.
    std::vector<Engine::Handle<Engine::UIImage>> fillBars;     ///< Bar i shows requirement i.
    std::vector<Engine::Handle<Engine::Text>> remainingTexts;  ///< Text i: what requirement i lacks.
    Engine::Handle<Engine::Canvas> unlockableCanvas;           ///< Carries the bars and texts.
    Engine::Handle<UnlockableTrigger> unlockableTrigger;
    std::vector<Requirements> requirements;       ///< The scene's list, the money requirement first.
    Engine::Handle<ColorSwitcher> colorSwitcher;  ///< On the thing behind the zone; may be empty.
    /// Where the porter is put when the zone opens. [>= 1 entry expected]
    std::vector<Engine::Handle<Engine::Transform>> exitPoints;
    /// Raised when the zone opens, in play and at load.
    Engine::Event<> OnUnlock;
    Engine::Vector3 defaultLocalCanvasScale{};

    bool IsUnlocked = false;

    // ---- life cycle
    void GenerateTweenIds() override;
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
    /// Opens it silently (a saved open state, a price of 0).
    void InstantUnlock();
    /// Shows or hides the padlock, the canvas and the trigger.
    void UnlockableIsActive(bool isOpen);
    bool IsLoaded() const { return isLoaded_; }

    // ---- visuals
    void ChangeColour();
    void SetFillBarValue();
    void SetTextValues();
    void UpdateVisuals();

    /// The exit point nearest to the porter (the first one on a tie); the porter's own
    /// position when there are no exit points or the zone's position without a porter.
    Engine::Vector3 ClosestExitPoint() const;

    /// The thing behind the zone, found when it was created; null when there is none.
    IUnlockable* unlockable() const;
    Padlock* padlock() const { return padlock_.get(); }

    // ---- ISavable
    void Save() override;
    void Load() override;

private:
    void PlaceConfetti();

    Engine::Handle<Engine::Component> unlockable_;  ///< The component that implements IUnlockable.
    Engine::Handle<Padlock> padlock_;
    std::optional<std::size_t> currentRequirement_;
    bool isLoaded_ = false;
    int bounceTweenId_ = 0;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
