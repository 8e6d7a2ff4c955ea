/*
 * Stores an animator's parameters in a vector and routes each named or numeric write through one
 * gate, Writable, which finds or creates the entry and refuses conflicting ones. A write that
 * passes the gate also advances the version counter, while reads go straight to Find and never
 * create anything. Names registered for ids live in a process-wide map behind a mutex, consulted
 * only when a parameter is created by id alone. The parameters themselves have no lock.
 */
#include "engine/animation/Animator.h"

#include <map>
#include <mutex>

#include "engine/log/Log.h"

namespace Engine {
namespace {
std::mutex g_namesLock;
// Callers hold g_namesLock for as long as they use the returned reference.
std::map<int, std::string>& Names() {
    static std::map<int, std::string> names;
    return names;
}

// Returns a copy, since ForgetNames may clear the map once the lock is released. An unregistered
// id gives an empty string.
std::string KnownName(int id) {
    std::lock_guard lock(g_namesLock);
    const auto it = Names().find(id);
    return it != Names().end() ? it->second : std::string();
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

int Animator::RegisterName(std::string_view name) {
    const int id = StringToHash(name);
    std::lock_guard lock(g_namesLock);
    // emplace keeps an existing entry, so registering twice is harmless and the first of two
    // colliding names stays.
    Names().emplace(id, std::string(name));
    return id;
}

void Animator::ForgetNames() {
    std::lock_guard lock(g_namesLock);
    Names().clear();
}

AnimatorParameter* Animator::Find(int id) {
    for (auto& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Find(int id) const {
    for (const auto& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

// An empty name means the caller knows only the id, so the collision check is skipped. For
// example, SetFloat(id, 1) with an unregistered id creates a nameless Float; a later
// SetFloat("Speed", 2) whose hash equals that id finds the same entry and names it.
AnimatorParameter* Animator::Writable(int id, std::string_view name, AnimatorParameterType type) {
    AnimatorParameter* p = Find(id);
    if (!p) {
        AnimatorParameter created;
        created.name = name.empty() ? KnownName(id) : std::string(name);
        created.id = id;
        created.type = type;
        parameters_.push_back(std::move(created));
        // This pointer lasts only until the next creation, because push_back may move the vector's
        // elements.
        return &parameters_.back();
    }
    if (!name.empty() && !p->name.empty() && p->name != name) {
        Log::Warning("Animator parameter '" + std::string(name) + "' has the same id as '" + p->name + "'",
                     this);
        return nullptr;
    }
    // Runs before the type check, so a nameless parameter takes the name even when the write is
    // then refused for its type.
    if (p->name.empty() && !name.empty()) p->name = std::string(name);
    if (p->type != type) {
        Log::Warning("Animator parameter '" + (p->name.empty() ? std::to_string(id) : p->name) + "' is a " +
                         TypeName(p->type) + ", not a " + TypeName(type),
                     this);
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = Writable(StringToHash(name), name, AnimatorParameterType::Float)) {
        p->floatValue = value;
        ++version_;
    }
}

void Animator::SetFloat(int id, float value) {
    if (AnimatorParameter* p = Writable(id, {}, AnimatorParameterType::Float)) {
        p->floatValue = value;
        ++version_;
    }
}

float Animator::GetFloat(int id) const {
    const AnimatorParameter* p = Find(id);
    // A parameter of another type reads as 0 without a warning, just like a missing one.
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = Writable(StringToHash(name), name, AnimatorParameterType::Bool)) {
        p->boolValue = value;
        ++version_;
    }
}

void Animator::SetBool(int id, bool value) {
    if (AnimatorParameter* p = Writable(id, {}, AnimatorParameterType::Bool)) {
        p->boolValue = value;
        ++version_;
    }
}

bool Animator::GetBool(int id) const {
    const AnimatorParameter* p = Find(id);
    return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(StringToHash(name), name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        ++version_;
    }
}

void Animator::SetTrigger(int id) {
    if (AnimatorParameter* p = Writable(id, {}, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        ++version_;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // Going through Writable means that resetting an unknown trigger creates it, in the cleared
    // state.
    if (AnimatorParameter* p = Writable(StringToHash(name), name, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
        ++version_;
    }
}

void Animator::ResetTrigger(int id) {
    if (AnimatorParameter* p = Writable(id, {}, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
        ++version_;
    }
}

bool Animator::IsTriggerSet(int id) const {
    const AnimatorParameter* p = Find(id);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

// Triggers don't queue: two SetTrigger calls before one consume yield a single true.
bool Animator::ConsumeTrigger(int id) {
    AnimatorParameter* p = Find(id);
    if (!p || p->type != AnimatorParameterType::Trigger || !p->boolValue) return false;
    p->boolValue = false;
    ++version_;
    return true;
}

}  // namespace Engine
