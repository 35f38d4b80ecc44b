/*
 * Routes a reported event in two stages. OnTriggered is raised first for either channel, then the
 * switch passes the payload to analytics or to the listeners of OnTutorialEvent.
 */
#include "game/core/AppEventProvider.h"

#include "engine/core/Container.h"
#include "game/services/AnalyticsSystem.h"

namespace game {

void AppEventProvider::Construct(engine::Container& c) {
    _analytics = c.Resolve<AnalyticsSystem>();
}

void AppEventProvider::TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list) {
    OnTriggered.Raise(type, gameEvent);
    switch (type) {
        case AppEventType::Analytics:
            // With no analytics system given or resolved, the event ends here, after OnTriggered
            // has already reported it.
            if (_analytics) _analytics->SendEvent(gameEvent, list);
            break;
        case AppEventType::Tutorial: OnTutorialEvent.Raise(gameEvent, list); break;
    }
}

}  // namespace game
