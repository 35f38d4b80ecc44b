#pragma once
// The stations of the live level as the staff see them, in the registry's order. The point
// registry answers; the staff live below it and know the stations only by these interfaces.
#include <vector>

#include "game/base/PointType.h"

namespace game {

class IAssistantPoint;
class ICustomerSeat;
class IMechanicPoint;
class IPoliceSpawnPoint;
class IWaitingPoint;
class IWorkerPoint;

class IStaffPoints {
public:
    virtual ~IStaffPoints() = default;
    // Bought stations of that kind that take workers / assistants.
    virtual std::vector<IWorkerPoint*> BoughtWorkerPoints(PointType type) const = 0;
    virtual std::vector<IAssistantPoint*> BoughtAssistantPoints(PointType type) const = 0;
    // Bought seats.
    virtual std::vector<ICustomerSeat*> BoughtSeats() const = 0;
    // Every gate.
    virtual std::vector<IMechanicPoint*> MechanicPoints() const = 0;
    // Every staff spawn point.
    virtual std::vector<IPoliceSpawnPoint*> SpawnPoints() const = 0;
    // The level's workshop, or none.
    virtual IAssistantPoint* WorkPoint() const = 0;
};

}  // namespace game
