/*
 * Holds one spawn place and a single free flag that both the worker and the assistant checks read,
 * and puts a unit that reports its arrival back to idling.
 */
#include "game/points/PoliceSpawnPoint.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIWorker.h"

namespace game {

void PoliceSpawnPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_spawnPoint", _spawnPoint);
    f.Enum("_policeType", _policeType);
}

void PoliceSpawnPoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    // Configuring again frees the place and forgets the units noted as coming; the lists hold
    // plain pointers, so clearing them deletes no unit.
    _isFree = true;
    _assistants.clear();
    _workers.clear();
}

engine::Vec3 PoliceSpawnPoint::GetPosition() const {
    return _spawnPoint ? _spawnPoint->Position() : GetTransform().Position();
}

void PoliceSpawnPoint::OnWorkerCame(AIWorker& worker) {
    worker.SetState(AIWorkerState::Idle);
    worker.TryFindConveyor();
}

void PoliceSpawnPoint::OnAssistantCame(AIAssistant& assistant) { assistant.SetState(AIAssistantState::Idle); }

void PoliceSpawnPoint::DumpState(nlohmann::json& entry) const {
    entry["staff"] = static_cast<int>(_policeType);
    entry["free"] = _isFree;
}

}  // namespace game
