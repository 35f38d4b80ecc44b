#pragma once
// A station an assistant walks to: it asks CanAssistantComeOver(), announces itself with
// OnAssistantComing, walks to GetPosition(), reports OnAssistantCame on arrival and
// OnAssistantLiving when it leaves.
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace game {

class AIAssistant;
class ICustomerSeat;
class PointStorageView;

class IAssistantPoint {
public:
    virtual ~IAssistantPoint() = default;
    // A seat hands its visitor's order to an assistant.
    engine::Event<ICustomerSeat*, AIAssistant*> OnGiveFood;

    virtual bool CanAssistantComeOver() const = 0;
    virtual void OnAssistantComing(AIAssistant& assistant) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    virtual void OnAssistantCame(AIAssistant& assistant) = 0;
    virtual bool IsAssistantFree() const = 0;
    virtual void SetIsAssistantFree(bool free) = 0;
    // What the station offers an assistant; none where it offers nothing.
    virtual PointStorageView* Storage() const = 0;
    virtual void SetStorage(PointStorageView*) {}
    virtual void OnAssistantLiving(AIAssistant& assistant) = 0;
};

}  // namespace game
