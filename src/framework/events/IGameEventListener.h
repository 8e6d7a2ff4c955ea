/*
 * Receiving side of a channel, which holds listeners as plain pointers without owning them.
 */
#pragma once

namespace ZemberOstrin::GameEvents {

template <class T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(T item) = 0;
};

}  // namespace ZemberOstrin::GameEvents
