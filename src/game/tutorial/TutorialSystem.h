#pragma once
// The scripted guide of the first minutes. The event bus hands it tutorial events while it
// plays. Until the steps arrive it only starts play on the first level (or in a
// development build), which is how a new game gets going.
#include "engine/core/Event.h"
#include "game/core/EventArg.h"
#include "game/core/GameEvents.h"

namespace engine {
class Container;
}

namespace game {

class LevelSystem;
struct ProjectSettings;

class TutorialSystem {
public:
    bool IsPlaying = false;

    void Construct(engine::Container& container);
    void Init() {}
    void OnAction(GameEvents gameEvent, const EventArgs& args) {}

private:
    void OnLevelLoaded();

    LevelSystem* _levels = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    engine::ScopedSubscription _levelLoaded;
};

}  // namespace game
