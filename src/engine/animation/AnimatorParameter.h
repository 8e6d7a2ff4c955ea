#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

/// One named parameter of an Animator, as a renderer reads it.
struct AnimatorParameter {
    std::string name;  ///< Empty when it was first set by an id whose name was never hashed.
    int id = 0;        ///< Animator::StringToHash(name).
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    bool boolValue = false;  ///< Bool value, or whether a trigger is set and not yet consumed.
};

}  // namespace Engine
