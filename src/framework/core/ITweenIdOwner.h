#pragma once

#include <string_view>

namespace Zember::Ostrin {

/// An object that owns tweens and stops or completes exactly its own by integer id.
///
/// Convention: the id is the owner's engine instance id; an owner with several tween
/// groups adds the hash of a fixed text per group ("left", "right", "lockedWarning" …):
/// `MakeTweenId("left", GetInstanceID())`. A few effects use fixed small ids instead.
class ITweenIdOwner {
public:
    virtual ~ITweenIdOwner() = default;

    /// Makes the owner's tween ids; called once when the owner is created.
    virtual void GenerateTweenIds() = 0;

    /// 32-bit FNV-1a of the text's bytes (UTF-8), read as a signed two's-complement
    /// integer. Chosen because it is fixed by its definition (offset basis 2166136261,
    /// prime 16777619), byte-order free and cheap: the same text gives the same id on
    /// every run, build and platform.
    static int HashText(std::string_view text);

    /// HashText(text) + instanceId, wrapping around on overflow.
    static int MakeTweenId(std::string_view text, int instanceId);

protected:
    ITweenIdOwner() = default;
    ITweenIdOwner(const ITweenIdOwner&) = default;
    ITweenIdOwner& operator=(const ITweenIdOwner&) = default;
};

}  // namespace Zember::Ostrin
