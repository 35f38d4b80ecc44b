#pragma once
// A station a visitor walks to. Visitors come with the trucks, which the game does not send
// yet, so nothing implements it so far.
#include "engine/math/Math.h"

namespace game {

class BaseUnitView;
class ICustomerSeat;
class PointStorageView;

class ICustomerPoint {
public:
    virtual ~ICustomerPoint() = default;
    virtual bool CanComeOver() const = 0;
    virtual void OnCustomerComing(BaseUnitView& customer) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual void OnCustomerCame(BaseUnitView& customer) = 0;
    virtual bool IsFree() const = 0;
    virtual void SetIsFree(bool free) = 0;
    virtual ICustomerSeat* GetFreeCustomerStayPoint() const = 0;
    virtual PointStorageView* GetStorageView() const = 0;
    virtual ICustomerSeat* GetBusyStayPoint() const = 0;
};

}  // namespace game
