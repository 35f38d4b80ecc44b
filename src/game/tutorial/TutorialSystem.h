#pragma once
// The scripted guide of the first minutes. The event bus hands it tutorial events while it
// plays; the steps themselves arrive with the tutorial.
#include "game/core/EventArg.h"
#include "game/core/GameEvents.h"

namespace game {

class TutorialSystem {
public:
    bool IsPlaying = false;

    void Init() {}
    void OnAction(GameEvents gameEvent, const EventArgs& args) {}
};

}  // namespace game
