#pragma once

#include <algorithm>
#include <vector>

#include "framework/events/IGameEventListener.h"

namespace ZemberOstrin::GameEvents {

/// An event channel: a shared data asset that listener components register with.
template <class T>
class BaseGameEvent {
public:
    virtual ~BaseGameEvent() = default;

    /// Calls the listeners from the last registered to the first, so that one that
    /// unregisters itself during the raise does not disturb the walk.
    void Raise(T item) {
        for (int i = static_cast<int>(_eventListeners.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(_eventListeners.size())) continue;
            _eventListeners[static_cast<std::size_t>(i)]->OnEventRaised(item);
        }
    }
    void RegisterListener(IGameEventListener<T>* listener) {
        if (std::find(_eventListeners.begin(), _eventListeners.end(), listener) == _eventListeners.end())
            _eventListeners.push_back(listener);
    }
    void UnregisterListener(IGameEventListener<T>* listener) {
        auto it = std::find(_eventListeners.begin(), _eventListeners.end(), listener);
        if (it != _eventListeners.end()) _eventListeners.erase(it);
    }
    std::size_t ListenerCount() const { return _eventListeners.size(); }

private:
    std::vector<IGameEventListener<T>*> _eventListeners;
};

}  // namespace ZemberOstrin::GameEvents
