/*
 * Puts the worker side and the assistant side of a waiting place into one component, reached
 * through separate interfaces. Both sides keep their own state, and _waitingType decides which of
 * CanWorkerCome and CanAssistantComeOver can answer true. A caller asks that question first, then
 * reports coming, came and leaving in that order.
 */
#pragma once
// Where an idle worker or assistant waits (one at a time; its type says which). A worker
// arriving leaves at once for a random bought ammunition line.
//
//   {"type": "WaitingPoint", "_type": 17, "_waitingType": 1}
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/IWaitingPoint.h"
#include "game/units/IWorkerPoint.h"

namespace game {

class CollectableItemsFactory;

class WaitingPoint : public BasePointView,
                     public IAssistantPoint,
                     public IWorkerPoint,
                     public IWaitingPoint,
                     public IBuyElement {
public:
    using BasePointView::Buy;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;

    void Buy() override;
    void Restore() override;
    void Block() override;

    WaitingType WaitingPointType() const override { return _waitingType; }
    engine::Vec3 GetPosition() const override;

    // Workers.
    bool IsWorkerFree() const override { return _isWorkerFree; }
    // Changes the flag alone. SetIsFreePointForWorker(true) also forgets the worker.
    void SetIsWorkerFree(bool free) override { _isWorkerFree = free; }
    // The type has to be tested too, because an assistant point's worker flag starts out true.
    bool CanWorkerCome() const override { return _waitingType == WaitingType::Worker && _isWorkerFree; }
    void OnWorkerComing(AIWorker& worker) override;
    void OnWorkerCame(AIWorker& worker) override;
    // Frees the place whichever worker is passed in.
    void OnWorkerLeaving(AIWorker&) override { SetIsFreePointForWorker(true); }
    void SetIsFreePointForWorker(bool flag) override;

    // Assistants.
    bool CanAssistantComeOver() const override { return _waitingType == WaitingType::Assistant && _isAssistantFree; }
    void OnAssistantComing(AIAssistant& assistant) override;
    void OnAssistantCame(AIAssistant& assistant) override;
    void OnAssistantLiving(AIAssistant& assistant) override;
    bool IsAssistantFree() const override { return _isAssistantFree; }
    // Like SetIsWorkerFree, this leaves the stored pointer as it is.
    void SetIsAssistantFree(bool free) override { _isAssistantFree = free; }
    PointStorageView* Storage() const override { return _storage; }
    // The storage set here outlasts SetConfig, Buy and Restore, which reset the reservations and
    // not this pointer.
    void SetStorage(PointStorageView* storage) override { _storage = storage; }
    void SetIsFreePointForAssistant(bool flag) override;
    AIAssistant* CurrentAssistant() const override { return _currentAssistant; }
    AIWorker* CurrentWorker() const { return _currentWorker; }

    void DumpState(nlohmann::json& entry) const override;

private:
    WaitingType _waitingType = WaitingType::Worker;
    CollectableItemsFactory* _items = nullptr;
    bool _isAssistantFree = true;
    bool _isWorkerFree = true;
    PointStorageView* _storage = nullptr;
    // Not owned. Null after a reset or a SetIsFreePointForAssistant(true), but not after the plain
    // flag setter.
    AIAssistant* _currentAssistant = nullptr;
    AIWorker* _currentWorker = nullptr;
};

}  // namespace game
