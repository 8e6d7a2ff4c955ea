#pragma once

#include <cstdint>

namespace Halcyra::GamePlay::UnlockSystem {

/// One price of an unlock zone and what has been paid towards it.
struct Requirements {
    enum class RequirementType : std::int32_t {
        Money = 0,
    };

    RequirementType requirementType = RequirementType::Money;
    /// The price (money units). The zone's first requirement takes its thing's `Price`. [>= 0]
    int requiredAmount = 0;
    bool Met = false;     ///< Fully paid.
    int Spent = 0;        ///< Paid so far (money units). [0, requiredAmount] once met
    int SpendAmount = 0;  ///< One payment step (money units), see `StepAmount`. [>= 0]

    /// What is still missing; negative when a lowered price is below what was paid.
    int Remaining() const { return requiredAmount - Spent; }

    /// The step for a price: trunc(price^0.64) in single precision, so that small prices
    /// take a handful of steps and large ones a few dozen (100 -> 19, 15000 -> 470).
    static int StepAmount(int price);
};

}  // namespace Halcyra::GamePlay::UnlockSystem
