#pragma once
// A visitor's seat as the assistants serve it: it has a visitor waiting for an item of the
// kind its storage names, and at most one assistant fetching it.
#include "game/units/IAssistantPoint.h"

namespace game {

class ICustomerSeat : public IAssistantPoint {
public:
    // The seat itself while a visitor waits on it; none otherwise.
    virtual ICustomerSeat* GetBusyStayPoint() = 0;
    // The waiting visitor has been served.
    virtual bool IsGetFood() const = 0;
    virtual AIAssistant* CurrentAssistant() const = 0;
    virtual void SetCurrentAssistant(AIAssistant* assistant) = 0;
    // The seat calls a free assistant again.
    virtual void OnSetIsFreeForAssistant() = 0;
};

}  // namespace game
