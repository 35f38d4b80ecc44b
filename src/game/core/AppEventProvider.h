#pragma once
// The event bus: game code reports noteworthy moments to analytics or to the tutorial. The
// tutorial sits above the bus, so it listens to OnTutorialEvent rather than being called.
#include "engine/core/Event.h"
#include "game/base/AppEventType.h"
#include "game/base/EventArg.h"
#include "game/base/GameEvents.h"

namespace engine {
class Container;
}

namespace game {

class AnalyticsSystem;

class AppEventProvider {
public:
    // Every event reported, whoever it is routed to (for logs, tools and tests).
    engine::Event<AppEventType, GameEvents> OnTriggered;
    // The events of the tutorial channel, with their payload.
    engine::Event<GameEvents, const EventArgs&> OnTutorialEvent;

    AppEventProvider() = default;
    explicit AppEventProvider(AnalyticsSystem* analytics) : _analytics(analytics) {}
    // Field injection once every system exists.
    void Construct(engine::Container& container);

    void TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list = {});
    // Analytics only.
    void TriggerEvent(GameEvents gameEvent, const EventArgs& list = {}) {
        TriggerEvent(AppEventType::Analytics, gameEvent, list);
    }

private:
    AnalyticsSystem* _analytics = nullptr;
};

}  // namespace game
