#pragma once
// The event bus: game code reports noteworthy moments to analytics or to the tutorial.
#include "engine/core/Event.h"
#include "game/base/AppEventType.h"
#include "game/base/EventArg.h"
#include "game/base/GameEvents.h"

namespace engine {
class Container;
}

namespace game {

class AnalyticsSystem;
class TutorialSystem;

class AppEventProvider {
public:
    // Every event reported, whoever it is routed to (for logs, tools and tests).
    engine::Event<AppEventType, GameEvents> OnTriggered;

    AppEventProvider() = default;
    AppEventProvider(AnalyticsSystem* analytics, TutorialSystem* tutorial)
        : _analytics(analytics), _tutorial(tutorial) {}
    // Field injection once every system exists.
    void Construct(engine::Container& container);

    void TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list = {});
    // Analytics only.
    void TriggerEvent(GameEvents gameEvent, const EventArgs& list = {}) {
        TriggerEvent(AppEventType::Analytics, gameEvent, list);
    }

private:
    AnalyticsSystem* _analytics = nullptr;
    TutorialSystem* _tutorial = nullptr;
};

}  // namespace game
