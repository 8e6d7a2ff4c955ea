#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Multicast notification with the semantics of a delegate list: listeners are called
/// in the order they were added; the same listener may be added twice (and is then
/// called twice); Remove takes out the last entry with that identity. A raise walks a
/// snapshot of the list, so listeners may add or remove themselves (or others) during a
/// raise without disturbing it: the change shows from the next raise on.
///
/// A listener's identity is its owner pointer plus a tag: the member function for
/// `Add<&T::Method>(obj)`, or a caller-chosen integer for callables.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    /// Adds a callable owned by `owner` (usually `this`); `tag` tells apart several
    /// callables of one owner.
    void Add(const void* owner, Function fn, std::uintptr_t tag = 0) {
        Modify([&](List& list) { list.push_back(Entry{owner, tag, std::move(fn)}); });
    }
    template <auto Method, class T>
    void Add(T* obj) {
        Add(
            obj, [obj](Args... args) { (obj->*Method)(std::forward<Args>(args)...); }, MethodTag<Method>());
    }
    /// Removes the last entry of `owner` with `tag`; does nothing when there is none.
    void Remove(const void* owner, std::uintptr_t tag = 0) {
        if (!list_) return;
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->owner == owner && it->tag == tag) {
                const auto index = static_cast<std::size_t>(std::distance(it, list_->rend()) - 1);
                Modify([&](List& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(index)); });
                return;
            }
        }
    }
    template <auto Method, class T>
    void Remove(T* obj) {
        Remove(obj, MethodTag<Method>());
    }
    /// Removes every entry of `owner`, whatever its tag.
    void RemoveAllOf(const void* owner) {
        if (!list_) return;
        Modify([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.owner == owner; }); });
    }
    void Clear() { list_.reset(); }

    bool HasListeners() const { return list_ && !list_->empty(); }
    std::size_t ListenerCount() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        const void* owner;
        std::uintptr_t tag;
        Function fn;
    };
    using List = std::vector<Entry>;

    template <auto Method>
    static std::uintptr_t MethodTag() {
        static const char tag = 0;
        return reinterpret_cast<std::uintptr_t>(&tag);
    }

    // Copy-on-write: a raise in progress keeps its snapshot alive.
    template <class F>
    void Modify(F&& change) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        change(*next);
        list_ = std::move(next);
    }

    std::shared_ptr<const List> list_;
};

}  // namespace Engine
