#pragma once
#include "game/base/EventArg.h"
#include "game/base/GameEvents.h"

namespace game {

// One analytics back end. Ready() answers whether it can take events yet.
class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;
    virtual bool Ready() const { return true; }
    virtual void SendEvent(GameEvents gameEvent, const EventArgs& args) = 0;
};

}  // namespace game
