/*
 * Keeps two separate reservations, one for a worker and one for an assistant, each made of a free
 * flag and a pointer. A coming call takes the place, a came call turns the arrival to the point's
 * rotation and makes it available for work, and the SetIsFree calls or OnAssistantLiving give the
 * place back. SetConfig, Buy and Restore clear both reservations at once.
 */
#include "game/points/WaitingPoint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIWorker.h"

namespace game {

void WaitingPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
}

void WaitingPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Enum("_waitingType", _waitingType);
}

void WaitingPoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    ForceBuy();
    _isAssistantFree = _isWorkerFree = true;
    _currentAssistant = nullptr;
    _currentWorker = nullptr;
}

void WaitingPoint::Buy() {
    ForceBuy();
    _isAssistantFree = _isWorkerFree = true;
    _currentAssistant = nullptr;
    _currentWorker = nullptr;
    Owner()->SetActive(true);
}

void WaitingPoint::Restore() { Buy(); }

void WaitingPoint::Block() { Owner()->SetActive(false); }

engine::Vec3 WaitingPoint::GetPosition() const { return GetTransform().Position(); }

void WaitingPoint::OnWorkerComing(AIWorker& worker) {
    _isWorkerFree = false;
    _currentWorker = &worker;
    // The place is taken from here on, but the worker itself counts as free while still walking to
    // it.
    worker.IsWorkerFree = true;
}

void WaitingPoint::OnWorkerCame(AIWorker& worker) {
    _isWorkerFree = false;
    worker.SetRotation(GetTransform().LocalRotation());
    worker.IsWorkerFree = true;
    worker.SetState(AIWorkerState::Idle);
    // Last, so that the Idle state set above cannot overwrite what the search decides.
    worker.TryFindConveyor();
}

void WaitingPoint::SetIsFreePointForWorker(bool flag) {
    _isWorkerFree = flag;
    if (flag) _currentWorker = nullptr;
}

void WaitingPoint::OnAssistantComing(AIAssistant& assistant) {
    _currentAssistant = &assistant;
    _isAssistantFree = false;
    assistant.SetCurrentAssistantPoint(this);
}

void WaitingPoint::OnAssistantCame(AIAssistant& assistant) {
    // Reserves again, so an assistant that arrives unannounced still holds the point.
    OnAssistantComing(assistant);
    assistant.SetWaitingPoint(this);
    assistant.SetRotation(GetTransform().LocalRotation());
    // Whatever it carried is deleted before it is marked free, so the next order starts with an
    // empty storage.
    if (_items && assistant.StorageView()) _items->DeleteItemsFromStorage(assistant.StorageView());
    // Waiting here it takes the next order.
    assistant.IsFreeAssistant = true;
}

void WaitingPoint::OnAssistantLiving(AIAssistant&) {
    _currentAssistant = nullptr;
    _isAssistantFree = true;
}

void WaitingPoint::SetIsFreePointForAssistant(bool flag) {
    _isAssistantFree = flag;
    if (flag) _currentAssistant = nullptr;
}

void WaitingPoint::DumpState(nlohmann::json& entry) const {
    entry["waiting_type"] = _waitingType == WaitingType::Worker ? "worker" : "assistant";
    // Reports the side chosen by the type: a taken worker point gives false even though its
    // assistant flag is still true.
    entry["free"] = _waitingType == WaitingType::Worker ? _isWorkerFree : _isAssistantFree;
}

}  // namespace game
