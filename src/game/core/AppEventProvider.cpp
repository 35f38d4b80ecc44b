#include "game/core/AppEventProvider.h"

#include "engine/core/Container.h"
#include "game/services/AnalyticsSystem.h"
#include "game/tutorial/TutorialSystem.h"

namespace game {

void AppEventProvider::Construct(engine::Container& c) {
    _analytics = c.Resolve<AnalyticsSystem>();
    _tutorial = c.Resolve<TutorialSystem>();
}

void AppEventProvider::TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list) {
    OnTriggered.Raise(type, gameEvent);
    switch (type) {
        case AppEventType::Analytics:
            if (_analytics) _analytics->SendEvent(gameEvent, list);
            break;
        case AppEventType::Tutorial:
            // Outside a running tutorial only the save-loaded signal matters (it decides where
            // the tutorial resumes).
            if (_tutorial && (gameEvent == GameEvents::SaveLoaded || _tutorial->IsPlaying))
                _tutorial->OnAction(gameEvent, list);
            break;
    }
}

}  // namespace game
