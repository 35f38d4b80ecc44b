/*
 * Runs a table's seats, deliveries and coin collection. SetConfig gathers the child seats and
 * wires the zones, then Buy or Restore opens the seats through FreeSeats. In the delivery zone
 * SpendResources sends items to waiting seats, and OnItemArrived starts the meal when one lands.
 * In the money zone a short delay leads to GetReward, which starts the Collect routine. _cashList
 * and _collectCash are open to other code through accessors, so Collect must expect both to change
 * while it is suspended.
 */
#include "game/points/EatingPointView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CustomerStayPoint.h"
#include "game/points/InteractiveView.h"
#include "game/points/StationPlayer.h"
#include "game/units/AIAssistant.h"
#include "game/units/PlayerView.h"

namespace game {

void EatingPointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _itemsFactory = c.Resolve<CollectableItemsFactory>();
    _playerView = c.Resolve<PlayerView>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void EatingPointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Ref("_interactiveView", _interactiveView);
    f.Ref("_interactiveMoney", _interactiveMoney);
    f.Ref("_storageView", _storageView);
    f("_aiPoint", _aiPoint);
    f("_maxSoft", _maxSoft);
    f.Ref("_interactiveAssistants", _interactiveAssistants);
}

void EatingPointView::SetConfig(const BasePointConfig* config) {
    // Old handlers go first: if SetConfig ran again with them in place, one trigger or arrival
    // would be handled twice.
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
    if (_storageView) _storageView->RestoreLayout();
    if (_itemsFactory)
        _subscriptions.push_back(_itemsFactory->OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem*, IStorage*, IStorage* to) { OnItemArrived(to); }));
    if (_interactiveView) {
        _subscriptions.push_back(
            _interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnDeliveryEnter(c); }));
        _subscriptions.push_back(_interactiveView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
            if (station::IsPlayer(c) && _playerView) _playerView->SetIsPlayerEnterFlag(false);
        }));
    }
    if (_interactiveMoney) {
        _subscriptions.push_back(
            _interactiveMoney->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnMoneyEnter(c); }));
        _subscriptions.push_back(_interactiveMoney->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
            if (station::IsPlayer(c)) _playerEnter = false;
        }));
    }
    if (_interactiveAssistants)
        _subscriptions.push_back(
            _interactiveAssistants->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnAssistantsEnter(c); }));
    _customerStayPoints = Owner()->GetComponentsInChildren<CustomerStayPoint>(false);
    _storageStayPoints.clear();
    _cashList.clear();
    _customers.clear();
    AwaitAssistants.clear();
    _isFree = IsAssistantFree = IsWaiterFree = false;
    // A collection stopped by TearDown never reaches its last line, so _collectCash can still be
    // true here. Left that way, GetReward would refuse every later collection.
    _collectCash = _playerEnter = false;
    BasePointView::SetConfig(config);
}

void EatingPointView::TearDown() {
    // Handlers are dropped before the routine and the delayed call are stopped, so no trigger can
    // start either again. Both work on a pointer to this table.
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
    _collect.Stop();
    _enterCall.Kill();
    BasePointView::TearDown();
}

void EatingPointView::FreeSeats() {
    _storageStayPoints.clear();
    for (CustomerStayPoint* seat : _customerStayPoints) {
        _storageStayPoints.push_back(seat->GetStorageView());
        seat->ForceBuy();
        seat->SetFree();
    }
}

void EatingPointView::Buy() {
    Owner()->SetActive(true);
    IsAssistantFree = true;
    ForceBuy();
    _isFree = true;
    FreeSeats();
}

void EatingPointView::Restore() {
    Owner()->SetActive(true);
    ForceBuy();
    FreeSeats();
}

void EatingPointView::Block() { Owner()->SetActive(false); }

bool EatingPointView::CanComeOver() const {
    // The seats decide, not the table's own _isFree. With no seats, as before SetConfig, the
    // answer is false.
    return std::any_of(_customerStayPoints.begin(), _customerStayPoints.end(),
                       [](const CustomerStayPoint* s) { return s->IsFree(); });
}

engine::Vec3 EatingPointView::GetPosition() const { return _aiPoint ? _aiPoint->Position() : GetTransform().Position(); }

ICustomerSeat* EatingPointView::GetFreeCustomerStayPoint() {
    for (CustomerStayPoint* s : _customerStayPoints)
        if (s->IsFree()) {
            // Handing out a seat also reserves it, so two calls in a row give two different seats,
            // and null once none is left. A caller that sends no visitor must free the seat again,
            // or it stays taken. The seat's own method of this name reserves nothing.
            s->SetBusy();
            return s;
        }
    return nullptr;
}

ICustomerSeat* EatingPointView::GetBusyStayPoint() {
    throw std::logic_error("EatingPointView::GetBusyStayPoint is not implemented: ask its seats");
}

void EatingPointView::OnDeliveryEnter(engine::Collider& other) {
    if (!station::IsPlayer(other)) return;
    engine::Haptics::LightImpact();
    if (_playerView) _playerView->SetIsPlayerEnterFlag(true);
    SpendResources();
}

void EatingPointView::SpendResources() {
    if (!_itemsFactory) return;
    // Only seats whose visitor has sat down and is still unserved take part. With one seat empty,
    // one eating and one waiting, a single item is requested, of the waiting seat's kind.
    for (CustomerStayPoint* seat : _customerStayPoints)
        if (!seat->IsFree() && seat->IsPlayerCanPut() && seat->GetStorageView())
            _itemsFactory->LateMoveItemsFromPlayer(seat->GetStorageView(), seat->GetStorageView()->ParamType(), 1, false);
}

void EatingPointView::OnItemArrived(IStorage* to) {
    for (CustomerStayPoint* seat : _customerStayPoints)
        if (seat->GetStorageView() == to && seat->CurrentCustomer() && !seat->IsGetFood()) {
            seat->SetIsGetFood(true);
            seat->StartEating();
            seat->SetIsPlayerCanPut(false);
        }
}

void EatingPointView::OnMoneyEnter(engine::Collider& other) {
    if (!station::IsPlayer(other)) return;
    _playerEnter = true;
    _enterCall.Kill();
    // GetReward checks _playerEnter again when the 0.1 s are over, so a player who crosses the
    // zone in 0.05 s collects nothing. Killing the earlier call leaves at most one pending.
    _enterCall = engine::Tween::DelayedCall(EnterDelay, [this] { GetReward(); });
}

void EatingPointView::OnAssistantsEnter(engine::Collider& other) {
    if (!station::IsPlayer(other) || !_playerView || !_playerView->CheckAsistans() || !IsBought()) return;
    // Copied before ClearAssistants, so the loop below still has the followers to hand over.
    const std::vector<AIAssistant*> followers = _playerView->GetAIAssistants();
    _playerView->ClearAssistants();
    for (AIAssistant* a : followers) a->ServeSeats();
}

void EatingPointView::GetReward() {
    // A second routine running alongside the first would pay from the same record, so a running
    // collection blocks a new one.
    if (_collectCash || !_playerEnter || !_routines) return;
    _collect = _routines->Start(Collect(this), this);
}

engine::Routine EatingPointView::Collect(EatingPointView* self) {
    self->_collectCash = true;
    // Puts the entry from the end of the record at the front, which makes it the one dropped when
    // a coin has no entry of its own.
    std::reverse(self->_cashList.begin(), self->_cashList.end());
    engine::Haptics::LightImpact();
    CollectableItemsFactory* items = self->_itemsFactory;
    const int n = items && self->_storageView ? items->GetItemCountFromStorage(self->_storageView, GameParamType::Soft) : 0;
    if (items && self->_storageView)
        for (CollectableItem* coin : items->GetParentItems(self->_storageView)) coin->SetIsMove(false);
    const BalanceConfig* balance = self->_balance ? &self->_balance->DefaultBalance() : nullptr;
    const float softValue = balance ? balance->SoftValue : 0.0f;
    for (int i = 0; i < n; ++i) {
        // A visitor started leaving coins: this collection stops, the record stays.
        if (!self->_collectCash) co_return;
        IPlayerStorage* player = items->Player();
        CollectableItem* top = items->GetLastItemFrom(self->_storageView, GameParamType::Soft);
        // Leaving the loop this way still reaches the final payout, which settles the whole
        // remaining record at once. The co_return above skips that payout and leaves the unpaid
        // entries for the next collection.
        if (!player || !top) break;
        items->MoveItem(ItemBehaviorType::MoveJump, top, player, true, 0);
        if (self->_gameSystem) self->_gameSystem->AddCurrency(GameParamType::Soft, softValue);
        // Paid now: one entry of the record fewer (the same coin, or one that vanished).
        auto it = std::find(self->_cashList.begin(), self->_cashList.end(), top);
        if (it == self->_cashList.end()) it = self->_cashList.begin();
        // With an empty record begin() equals end(), and erasing end() is undefined.
        if (it != self->_cashList.end()) self->_cashList.erase(it);
        // The routine is suspended only here, which gives other code time to clear _collectCash;
        // the loop tests it before the next coin.
        co_await engine::WaitRealtime(balance ? balance->CollectMoneyDelay : 0.0f);
    }
    // The coins that vanished on landing are recorded only here; each is paid once.
    const float rest = softValue * static_cast<float>(self->_cashList.size());
    // With a SoftValue of 5, 25 recorded coins and 20 of them shown, the loop pays 20 x 5 = 100
    // and erases 20 entries. The remaining 5 entries give 25 here, 125 in total.
    if (rest > 0 && self->_gameSystem) self->_gameSystem->AddCurrency(GameParamType::Soft, rest);
    self->_cashList.clear();
    self->_collectCash = false;
}

namespace {
// The outline on the ground a player steps into: min x, min z, max x, max z.
nlohmann::json ZoneOf(const InteractiveView* zone) {
    const auto* box = zone ? zone->Owner()->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return nullptr;
    const engine::Bounds b = box->WorldBounds();
    // Height is left out: a box from (1, 0, 2) to (4, 1, 6) gives [1, 2, 4, 6]. A zone that is
    // unset or has no box is written as null.
    return {b.min.x, b.min.z, b.max.x, b.max.z};
}
}  // namespace

void EatingPointView::DumpState(nlohmann::json& entry) const {
    entry["delivery_zone"] = ZoneOf(_interactiveView);
    entry["money_zone"] = ZoneOf(_interactiveMoney);
    // Counts the coins lying in the pile; recorded_coins can be higher, because it includes those
    // that vanished on landing.
    entry["coins"] = _itemsFactory && _storageView ? _itemsFactory->GetItemCountFromStorage(_storageView, GameParamType::Soft) : 0;
    entry["recorded_coins"] = _cashList.size();
    entry["seats"] = _customerStayPoints.size();
    entry["collecting"] = _collectCash;
}

}  // namespace game
