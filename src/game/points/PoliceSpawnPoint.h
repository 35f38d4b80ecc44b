#pragma once
// Where the staff system hires one kind of staff (workers, mechanics or assistants). A
// mechanic or an assistant takes the point for itself; workers all start at one point.
//
//   {"type": "PoliceSpawnPoint", "_type": 4, "_policeType": 9, "_spawnPoint": {"ref": "Spot"}}
//
// No unit is sent to a spawn point: a unit arriving there anyway takes nothing and goes on
// as from a waiting point (a worker looks for an ammunition line, an assistant stands).
#include <vector>

#include "game/points/BasePointView.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/IPoliceSpawnPoint.h"
#include "game/units/IWorkerPoint.h"

namespace engine {
class Transform;
}

namespace game {

class PoliceSpawnPoint : public BasePointView, public IAssistantPoint, public IWorkerPoint, public IPoliceSpawnPoint {
public:
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;

    engine::Transform* SpawnPoint() const { return _spawnPoint; }
    game::UnitType PoliceType() const override { return _policeType; }
    bool IsFree() const override { return _isFree; }
    void SetPointBusy() override { _isFree = false; }
    engine::Vec3 SpawnPosition() const override { return GetPosition(); }
    engine::Vec3 GetPosition() const override;

    bool IsWorkerFree() const override { return _isWorkerFree; }
    void SetIsWorkerFree(bool free) override { _isWorkerFree = free; }
    bool CanWorkerCome() const override { return _isFree; }
    void OnWorkerComing(AIWorker& worker) override { _workers.push_back(&worker); }
    void OnWorkerCame(AIWorker& worker) override;

    bool CanAssistantComeOver() const override { return _isFree; }
    void OnAssistantComing(AIAssistant& assistant) override { _assistants.push_back(&assistant); }
    void OnAssistantCame(AIAssistant& assistant) override;
    void OnAssistantLiving(AIAssistant&) override { _isFree = true; }
    bool IsAssistantFree() const override { return _isAssistantFree; }
    void SetIsAssistantFree(bool free) override { _isAssistantFree = free; }
    PointStorageView* Storage() const override { return nullptr; }

    void DumpState(nlohmann::json& entry) const override;

private:
    engine::Transform* _spawnPoint = nullptr;
    game::UnitType _policeType = game::UnitType::AIWorker;
    bool _isFree = true;
    bool _isWorkerFree = true;
    bool _isAssistantFree = true;
    std::vector<AIAssistant*> _assistants;
    std::vector<AIWorker*> _workers;
};

}  // namespace game
