#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Event.h"

namespace Engine {

/// The listener list of an interface element (a button's click, a field's edits), with the
/// verbs scene code uses on it. Listeners are identified like Event's: owner plus member
/// function, or owner plus a caller-chosen tag for callables.
///
/// A copy starts without listeners: an instantiated button must not call back into the
/// objects that listened to the template.
template <class... Args>
class UIEvent {
public:
    using Function = typename Event<Args...>::Function;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    template <auto Method, class T>
    void AddListener(T* obj) {
        event_.template Add<Method>(obj);
    }
    void AddListener(const void* owner, Function fn, std::uintptr_t tag = 0) {
        event_.Add(owner, std::move(fn), tag);
    }
    /// Removes the last listener with this identity; does nothing when there is none.
    template <auto Method, class T>
    void RemoveListener(T* obj) {
        event_.template Remove<Method>(obj);
    }
    void RemoveListener(const void* owner, std::uintptr_t tag = 0) { event_.Remove(owner, tag); }
    /// Removes every listener of `owner`.
    void RemoveListenersOf(const void* owner) { event_.RemoveAllOf(owner); }
    void RemoveAllListeners() { event_.Clear(); }

    std::size_t ListenerCount() const { return event_.ListenerCount(); }
    /// Calls a snapshot of the listeners: changes made by a listener apply from the next call.
    void Invoke(Args... args) const { event_.Invoke(std::forward<Args>(args)...); }

private:
    Event<Args...> event_;
};

}  // namespace Engine
