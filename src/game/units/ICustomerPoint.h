#pragma once
// A station a visitor walks to: it asks CanComeOver(), announces itself with
// OnCustomerComing, walks to GetPosition() and reports OnCustomerCame on arrival. The seats,
// the eating tables, the cash register and the visitors' spawner implement it.
#include "engine/math/Math.h"

namespace game {

class AICustomer;
class ICustomerSeat;
class PointStorageView;

class ICustomerPoint {
public:
    virtual ~ICustomerPoint() = default;
    virtual bool CanComeOver() const = 0;
    virtual void OnCustomerComing(AICustomer& customer) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual void OnCustomerCame(AICustomer& customer) = 0;
    virtual bool IsFree() const = 0;
    virtual void SetIsFree(bool free) = 0;
    virtual ICustomerSeat* GetFreeCustomerStayPoint() = 0;
    virtual PointStorageView* GetStorageView() const = 0;
    virtual ICustomerSeat* GetBusyStayPoint() = 0;
};

}  // namespace game
