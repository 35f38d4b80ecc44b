#pragma once
// Receives the cue points of the clips of an animated model through its relay.
#include "game/base/AnimationEventType.h"

namespace game {

class IAnimationEventsListener {
public:
    virtual ~IAnimationEventsListener() = default;
    virtual void ExecuteEvent(AnimationEventType eventType) = 0;
};

}  // namespace game
