#pragma once

#include <unordered_map>

#include "engine/scene/Handle.h"

namespace Engine {

/// Maps each object of an original tree to its copy, so that a cloned component can
/// point its in-tree references at the copies.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;

    /// The copy of `original` if it was part of the cloned tree, else `original` itself.
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        T* o = original.get();
        if (!o) return {};
        auto it = map.find(o);
        return it == map.end() ? original : Handle<T>(static_cast<T*>(it->second));
    }
};

}  // namespace Engine
