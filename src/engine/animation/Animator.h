#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Animation controller state of a character: named float, bool and trigger parameters and
/// a playback speed. Game logic writes parameters; a renderer reads them and advances poses
/// only while the animator is active and enabled (`isActiveAndEnabled()`), so a disabled
/// animator freezes its character yet keeps every value it was given.
///
/// A parameter comes into being with its first Set, which also fixes its type; setting it
/// later as another type is refused with a warning. Reading one that was never set gives 0
/// or false. A trigger stays set until a renderer consumes it or ResetTrigger clears it.
class Animator : public Component {
public:
    /// Stable 32-bit id of a parameter name (FNV-1a), the same in every run and build.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (const char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }
    /// Like StringToHash, and also remembers the name so that parameters first set by this
    /// id can be listed by name.
    static int RegisterName(std::string_view name);
    /// Forgets every registered name (a new run starts knowing none).
    static void ForgetNames();

    float speed = 1.0f;  ///< Playback rate multiplier for the renderer. [>= 0]

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// Whether a trigger is set (not yet consumed or reset).
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    /// For the renderer: true once per SetTrigger, clearing it.
    bool ConsumeTrigger(int id);

    /// Every parameter in the order it was first set.
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    bool HasParameter(int id) const { return Find(id) != nullptr; }
    /// Increases with every change of a value, so a renderer can skip unchanged animators.
    std::uint64_t version() const { return version_; }

private:
    AnimatorParameter* Find(int id);
    const AnimatorParameter* Find(int id) const;
    /// The parameter to write, created on first use; null (with a warning) when it exists
    /// with another type or the name collides with another parameter's id.
    AnimatorParameter* Writable(int id, std::string_view name, AnimatorParameterType type);

    std::vector<AnimatorParameter> parameters_;
    std::uint64_t version_ = 0;
};

}  // namespace Engine
