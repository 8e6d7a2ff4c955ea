#pragma once

#include <memory>

namespace Halcyra::SaveLoadSystem::SaveLoadCore {

/// A world object whose state is written to the preference store at save points and read
/// back when the scene starts. Implementers register with
/// `SaveManager::Instance()->AppendSavable(this)` when they are created.
class ISavable {
public:
    virtual ~ISavable() = default;

    /// Writes this object's state under its own keys.
    virtual void Save() = 0;
    /// Reads the state back (absent keys give their defaults) and applies it. May run more
    /// than once per scene (a savable that loads itself on registration is loaded again by
    /// the manager) and must then give the same result.
    virtual void Load() = 0;

    /// Expires when this object is destroyed. The save manager keeps savables for the
    /// whole scene, and a savable destroyed during play must then be skipped rather than
    /// called through a dangling pointer.
    std::weak_ptr<const void> SavableLifetime() const { return lifetime_; }

protected:
    ISavable() = default;
    // A copy (a cloned component) is a different savable with a lifetime of its own.
    ISavable(const ISavable&) {}
    ISavable& operator=(const ISavable&) { return *this; }

private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace Halcyra::SaveLoadSystem::SaveLoadCore
