#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/events/IGameEventListener.h"

namespace ZemberOstrin::GameEvents {

/// A component that forwards a channel's raises to its response while it is enabled.
/// E is the channel type; UER the response type (a notification with one argument).
template <class T, class E, class UER>
class BaseGameEventListener : public Engine::Component, public IGameEventListener<T> {
public:
    const std::shared_ptr<E>& GameEvent() const { return gameEvent; }
    void SetGameEvent(std::shared_ptr<E> channel) { gameEvent = std::move(channel); }
    UER& OnEventResponse() { return eventResponse; }

    void OnEnable() override {
        if (gameEvent) gameEvent->RegisterListener(this);
    }
    void OnDisable() override {
        if (gameEvent) gameEvent->UnregisterListener(this);
    }
    void OnDestroy() override {
        if (gameEvent) gameEvent->UnregisterListener(this);
    }
    void OnEventRaised(T item) override { eventResponse.Invoke(item); }

    std::shared_ptr<E> gameEvent;
    UER eventResponse;
};

}  // namespace ZemberOstrin::GameEvents
