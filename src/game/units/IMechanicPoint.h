#pragma once
// A station a mechanic repairs (a gate): it asks CanCome(), announces itself with OnComing,
// walks to GetPosition(), reports OnCame on arrival and OnJobDone when its job ends there.
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace game {

class AIMechanic;

class IMechanicPoint {
public:
    virtual ~IMechanicPoint() = default;
    virtual bool CanCome() const = 0;
    virtual void OnComing(AIMechanic* mechanic) = 0;
    virtual void OnCame(AIMechanic* mechanic) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual void OnJobDone() = 0;
    // Raised when the station first needs a mechanic.
    virtual engine::Event<IMechanicPoint*>& NeedComeEvent() = 0;
};

}  // namespace game
