#pragma once
// The event bus: game code reports noteworthy moments to analytics or to the tutorial.
#include "game/core/AppEventType.h"
#include "game/core/EventArg.h"
#include "game/core/GameEvents.h"

namespace game {

class AnalyticsSystem;
class TutorialSystem;

class AppEventProvider {
public:
    AppEventProvider(AnalyticsSystem* analytics, TutorialSystem* tutorial)
        : _analytics(analytics), _tutorial(tutorial) {}

    void TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list = {});
    // Analytics only.
    void TriggerEvent(GameEvents gameEvent, const EventArgs& list = {}) {
        TriggerEvent(AppEventType::Analytics, gameEvent, list);
    }

private:
    AnalyticsSystem* _analytics;
    TutorialSystem* _tutorial;
};

}  // namespace game
