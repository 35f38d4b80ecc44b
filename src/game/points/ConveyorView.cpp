/*
 * Drives the line with two looping timers: one spawns an item and sends it into the store, the
 * other hands one resting item to the player. SetConfig creates both paused; Buy plays the first,
 * and the zone events play and pause the second. Workers draw on the same store but at the pace of
 * their own collect events, each held as a subscription in _workers until that worker is full.
 * Stock is asked of the item factory each time, while _currentItems is a separate tally of
 * finished transfers.
 */
#include "game/points/ConveyorView.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IPlayerStorage.h"
#include "game/items/PointStorageView.h"
#include "game/points/CollisionListener.h"
#include "game/points/PointLayers.h"
#include "game/units/AIWorker.h"

namespace game {

void ConveyorView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
}

void ConveyorView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_maxItems", _maxItems);
    f("_spawnPoint", _spawnPoint);
    f("_endPoint", _endPoint);
    f.Ref("_interactiveStorage", _interactiveStorage);
    f.Ref("_collisionListener", _collisionListener);
    f.Ref("_outline", _outline);
    f.Ref("_conveyorAnimations", _conveyorAnimations);
    f("_aiPoint", _aiPoint);
    f.Enum("_producedResource", _producedResource);
}

void ConveyorView::SetConfig(const BasePointConfig* config) {
    // Comes before anything is subscribed again, so a second configuration starts without earlier
    // handlers or waiting workers.
    Unsubscribe();
    BasePointView::SetConfig(config);
    if (_interactiveStorage) _interactiveStorage->RestoreLayout();
    if (_collisionListener) {
        _enter = _collisionListener->OnEnter.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
        _exit = _collisionListener->OnExit.Subscribe([this](engine::Collider& c) { OnZoneExit(c); });
    }
    const PointLevelConfig* entry = _config ? _config->FindLevel(_level) : nullptr;
    // Without a level entry no timers are set up here. The zone handlers above are already
    // connected, which is why they check for a null timer.
    if (!entry || !_progresses) return;
    const float spawnEvery = _config->GetParam(_level, GameParamType::Timer).BaseValue;
    const float takeEvery = _config->GetParam(_level, GameParamType::TakeItemTimer).BaseValue;
    _spawnItemProgress = &_progresses->LoopedTimer(this, GameParamType::Timer, spawnEvery);
    _spawnItemProgress->SetTarget(spawnEvery);
    _spawnItemProgress->Pause();
    _spawnDone = _spawnItemProgress->CompletedEvent.Subscribe([this] { Produce(); });
    _collectItemProgress =
        &_progresses->LoopedTimer(this, GameParamType::TakeItemTimer, takeEvery);
    _collectItemProgress->SetTarget(takeEvery);
    _collectItemProgress->Pause();
    _takeDone = _collectItemProgress->CompletedEvent.Subscribe([this] { GiveToPlayer(); });
    if (_items)
        _transfers = _items->OnEndTransactionFromTo.Subscribe([this](CollectableItem*, IStorage* from, IStorage* to) {
            // Converted to the event's own pointer type, so the comparisons below test for the
            // same store object.
            const IStorage* own = _interactiveStorage;
            if (!own) return;
            // Two separate tests, not an else: a move from the store to itself counts up and down
            // and leaves the tally as it was.
            if (to == own) ++_currentItems;
            if (from == own) --_currentItems;
        });
    _isWorkerFree = true;
}

int ConveyorView::StockCount() const {
    return _items && _interactiveStorage ? _items->GetItemCountFromStorage(_interactiveStorage, _producedResource) : 0;
}

// Items still flying in count towards the cap, or the line would overshoot while they are in the
// air. With _maxItems 6, a stock of 5 gets one more, while 6 or 8 gets none.
void ConveyorView::Produce() {
    if (!_items || !_interactiveStorage) return;
    // Below the cap rather than "not at it": a stock pushed over the cap from outside must
    // not make the line produce without end.
    if (StockCount() >= _maxItems) return;
    CollectableItem* item = _items->SpawnItem(nullptr, _producedResource);
    if (!item) return;
    // Spawned without a store, the item is detached and placed at the conveyor's own position, so
    // its jump into the store starts there.
    item->Owner()->SetParent(nullptr);
    item->GetTransform().SetPosition(GetTransform().Position());
    _items->MoveItem(ItemBehaviorType::MoveJump, item, _interactiveStorage, false, 0);
}

void ConveyorView::GiveToPlayer() {
    if (!_items || !_interactiveStorage) return;
    IPlayerStorage* player = _items->Player();
    if (!player || player->ItemIsFull()) return;
    // Counts only items at rest: with three in stock and all of them still flying, nothing is
    // given in this round. Checked before the haptic pulse, so the player feels one only when an
    // item is handed over.
    if (_items->GetItemCountFromStorageNotMove(_interactiveStorage, _producedResource) < 1) return;
    engine::Haptics::LightImpact();
    _items->MoveItemsToPlayerFromPoint(_interactiveStorage, _producedResource, 1);
}

void ConveyorView::OnZoneEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    if (_outline) _outline->Play("Increase");
    engine::Haptics::LightImpact();
    _collect = true;
    if (_collectItemProgress) _collectItemProgress->Play();
}

void ConveyorView::OnZoneExit(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    if (_outline) _outline->Play("Decrease");
    _collect = false;
    if (_collectItemProgress) _collectItemProgress->Pause();
}

// Production starts here because SetConfig leaves the timer paused. Without a timer the conveyor
// is still bought and shown, but produces nothing.
void ConveyorView::Buy() {
    ForceBuy();
    _isWorkerFree = true;
    if (_spawnItemProgress) _spawnItemProgress->Play();
    Owner()->SetActive(true);
}

// A restored conveyor needs the same steps as a new purchase, since its timer was just created
// paused.
void ConveyorView::Restore() { Buy(); }

// The timer is paused and not removed, so a later Buy can play it again.
void ConveyorView::Block() {
    if (_spawnItemProgress) _spawnItemProgress->Pause();
    Owner()->SetActive(false);
}

engine::Vec3 ConveyorView::GetPosition() const {
    return _aiPoint ? _aiPoint->Position() : GetTransform().Position();
}

// The point stays open, so several workers may be on their way or filling up together; only the
// worker is marked as taken.
void ConveyorView::OnWorkerComing(AIWorker& worker) {
    _isWorkerFree = true;
    worker.IsWorkerFree = false;
}

void ConveyorView::OnWorkerCame(AIWorker& worker) {
    // Drops an entry left from an earlier visit: two subscriptions for one worker would hand it
    // two boxes in each cycle.
    ReleaseWorker(&worker);
    _workers.emplace_back(&worker, worker.OnCollectEnd.Subscribe([this](AIWorker* w) { GiveToWorker(w); }));
    worker.StartCollect();
}

void ConveyorView::GiveToWorker(AIWorker* worker) {
    // With Capacity 3, a worker that now carries 2 returns below and waits for its next cycle; one
    // that reaches 3 falls through and leaves in the same call.
    if (worker->CarriedCount() < worker->Capacity) {
        PointStorageView* back = worker->StorageView();
        if (_items && _interactiveStorage && back &&
            _items->GetItemCountFromStorageNotMove(_interactiveStorage, _producedResource) > 0)
        {
            _items->MoveItemsFromTo(_interactiveStorage, back, _producedResource, 1, false);
            worker->NotifyBoxTaken();
        }
        // Nothing at rest on the pile: the next cycle tries again.
        if (worker->CarriedCount() < worker->Capacity) return;
    }
    ReleaseWorker(worker);
    worker->StopCollect();
    _isWorkerFree = true;
    worker->MoveToWeapon();
}

// Does nothing for a worker that is not listed. OnWorkerCame keeps at most one entry per worker,
// so the search can stop at the first match, before the erased iterator is used again.
void ConveyorView::ReleaseWorker(AIWorker* worker) {
    for (auto it = _workers.begin(); it != _workers.end(); ++it)
        if (it->first == worker) {
            _workers.erase(it);
            return;
        }
}

void ConveyorView::Unsubscribe() {
    // Each pair holds a scoped subscription, so clearing the list also ends the workers' collect
    // callbacks.
    _workers.clear();
    _spawnDone.Unsubscribe();
    _takeDone.Unsubscribe();
    _enter.Reset();
    _exit.Reset();
    _transfers.Reset();
}

void ConveyorView::TearDown() {
    Unsubscribe();
    if (_progresses) _progresses->RemoveProgresses(this);
    _spawnItemProgress = _collectItemProgress = nullptr;
    BasePointView::TearDown();
}

void ConveyorView::DumpState(nlohmann::json& entry) const {
    // The live count from the factory, flying items included, and not the _currentItems tally.
    entry["items"] = StockCount();
    entry["max_items"] = _maxItems;
}

}  // namespace game
