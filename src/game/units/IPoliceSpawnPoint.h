#pragma once
// Where the staff system hires a worker, a mechanic or an assistant.
#include "engine/math/Math.h"
#include "game/base/UnitType.h"

namespace game {

class IPoliceSpawnPoint {
public:
    virtual ~IPoliceSpawnPoint() = default;
    virtual game::UnitType PoliceType() const = 0;
    virtual bool IsFree() const = 0;
    virtual void SetPointBusy() = 0;
    virtual engine::Vec3 SpawnPosition() const = 0;
};

}  // namespace game
