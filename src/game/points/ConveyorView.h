#pragma once
// The ammunition line. Once bought it produces one item of its resource every Timer seconds
// into its store, up to _maxItems; the player standing in its zone takes one item every
// TakeItemTimer seconds while not full. Its buy spot switches it on (IBuyElement).
//
//   {"type": "ConveyorView", "_type": 14, "_maxItems": 6, "_interactiveStorage": {"ref": "Stock"},
//    "_collisionListener": {"ref": "Zone"}, "_aiPoint": {"ref": "WorkerSpot"}}
//
// The timers come from the level entry of the conveyor's level; without one it stays inert.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/IWorkerPoint.h"

namespace engine {
class ClipPlayer;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CollectableItemsFactory;
class CollisionListener;
class GameProgress;
class PointStorageView;

class ConveyorView : public BasePointView, public IBuyElement, public IGameProgress, public IWorkerPoint {
public:
    using BasePointView::Buy;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void Buy() override;
    void Block() override;
    void Restore() override;

    // Workers fill up here: one box every collect cycle of the worker, up to its Capacity,
    // then it leaves for the weapons.
    bool IsWorkerFree() const override { return _isWorkerFree; }
    void SetIsWorkerFree(bool free) override { _isWorkerFree = free; }
    bool CanWorkerCome() const override { return _isWorkerFree; }
    void OnWorkerComing(AIWorker& worker) override;
    void OnWorkerCame(AIWorker& worker) override;
    void SetIsFreePointForWorker(bool flag) { _isWorkerFree = flag; }
    // Where a worker stands: the world position of _aiPoint (the conveyor's own without one).
    engine::Vec3 GetPosition() const override;

    PointStorageView* Storage() const { return _interactiveStorage; }
    GameParamType ProducedResource() const { return _producedResource; }
    int MaxItems() const { return _maxItems; }
    // Items that arrived in the store minus items that left it, since the level started.
    int CurrentItems() const { return _currentItems; }
    // Items of the resource in the store, flying ones included.
    int StockCount() const;
    bool PlayerInside() const { return _collect; }

    void DumpState(nlohmann::json& entry) const override;

private:
    void Produce();
    void GiveToPlayer();
    void OnZoneEnter(engine::Collider& other);
    void OnZoneExit(engine::Collider& other);
    void Unsubscribe();
    void GiveToWorker(AIWorker* worker);
    void ReleaseWorker(AIWorker* worker);

    // Editor values.
    int _maxItems = 0;
    engine::Transform* _spawnPoint = nullptr;
    engine::Transform* _endPoint = nullptr;
    PointStorageView* _interactiveStorage = nullptr;
    CollisionListener* _collisionListener = nullptr;
    engine::ClipPlayer* _outline = nullptr;
    std::vector<engine::ClipPlayer*> _conveyorAnimations;
    engine::Transform* _aiPoint = nullptr;
    GameParamType _producedResource = GameParamType::Ammo;

    CollectableItemsFactory* _items = nullptr;

    GameProgress* _spawnItemProgress = nullptr;
    GameProgress* _collectItemProgress = nullptr;
    int _currentItems = 0;
    bool _collect = false;
    bool _isWorkerFree = true;
    engine::Subscription _spawnDone, _takeDone;
    engine::ScopedSubscription _enter, _exit, _transfers;
    std::vector<std::pair<AIWorker*, engine::ScopedSubscription>> _workers;
};

}  // namespace game
