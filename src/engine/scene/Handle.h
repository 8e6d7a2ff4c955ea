#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace Engine {

/// A non-owning reference to a scene object or component that reads as empty once the
/// target has been freed (at the end of the frame in which it was destroyed).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: implicit, like assigning a reference
        if (target) {
            liveness_ = static_cast<const Object*>(target)->liveness();
            target_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return (liveness_ && liveness_->object) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Dynamic cast to another component or object type; empty when it does not match.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(get()));
    }

    void reset() {
        liveness_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<Detail::Liveness> liveness_;
    T* target_ = nullptr;
};

}  // namespace Engine
