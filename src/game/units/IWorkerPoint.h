#pragma once
// A station a worker walks to: it asks CanWorkerCome(), announces itself with
// OnWorkerComing, walks to GetPosition() and reports OnWorkerCame on arrival.
#include "engine/math/Math.h"

namespace game {

class AIWorker;

class IWorkerPoint {
public:
    virtual ~IWorkerPoint() = default;
    virtual bool IsWorkerFree() const = 0;
    virtual void SetIsWorkerFree(bool free) = 0;
    virtual bool CanWorkerCome() const = 0;
    virtual void OnWorkerComing(AIWorker& worker) = 0;
    virtual void OnWorkerCame(AIWorker& worker) = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    // The worker leaves for another station (a waiting point frees its place).
    virtual void OnWorkerLeaving(AIWorker&) {}
    // Items held, for choosing the hungriest weapon.
    virtual int StoredItems() const { return 0; }
};

}  // namespace game
