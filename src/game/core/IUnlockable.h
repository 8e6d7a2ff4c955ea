#pragma once

#include <string>

namespace Halcyra::GamePlay::UnlockSystem {

/// Everything that an unlock zone can open. The zone finds it on its own object or a
/// child (inactive ones too) when it is created.
class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    /// Opens the thing during play, with its own effects and analytics.
    virtual void CoolUnlock() = 0;
    /// Opens it at once without effects: a saved open state or a price of 0.
    virtual void InstantUnlock() = 0;
    /// The money price (money units). [>= 0]
    virtual int Price() const = 0;
    /// Unique key of the thing; every saved key of its zone starts with it.
    virtual std::string EventId() const = 0;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
