/*
 * Settles the register when the player steps into its zone: visitors without a seat are sent off,
 * a routine turns the coins into money one by one, and the seats are freed. SetConfig prepares
 * this by subscribing to the zone, emptying the lists and collecting the seats. _collectMoney
 * marks a running routine and keeps a second one from starting; StopCollectMoney is raised when
 * the last coin is done.
 */
#include "game/points/СashRegisterPoint.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CustomerStayPoint.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointsFactory.h"
#include "game/points/StationPlayer.h"
#include "game/ui/UIFactory.h"
#include "game/units/AICustomer.h"
#include "game/units/GameCamera.h"

namespace game {

namespace {
// Seconds of real time after each coin, so 10 coins take at least 0.3 seconds.
constexpr float CashInterval = 0.03f;
}

void СashRegisterPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _itemsFactory = c.Resolve<CollectableItemsFactory>();
    _pointsFactory = c.Resolve<PointsFactory>();
    _uiFactory = c.Resolve<UIFactory>();
    _gameCamera = c.Resolve<GameCamera>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void СashRegisterPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_aiPoint", _aiPoint);
    f.Ref("_interactiveView", _interactiveView);
    f.Ref("_storage", _storage);
    f.Ref("_text", _text);
}

void СashRegisterPoint::SetConfig(const BasePointConfig* config) {
    ForceBuy();
    _isFree = true;
    BasePointView::SetConfig(config);
    // Repeated after the base call, so the register ends up bought whatever the base did with the
    // config.
    ForceBuy();
    if (_storage) _storage->RestoreLayout();
    // SetConfig may run again on the same object. Without dropping the old subscription, one step
    // into the zone would be handled twice.
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
    if (_interactiveView)
        _subscriptions.push_back(_interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); }));
    _customers.clear();
    _cashList.clear();
    _collectMoney = false;
    // The seats are whatever CustomerStayPoint components sit below this object at this moment;
    // seats added later are not seen until the next SetConfig.
    _customerStayPoints = Owner()->GetComponentsInChildren<CustomerStayPoint>(false);
    for (CustomerStayPoint* seat : _customerStayPoints) seat->SetFree();
}

void СashRegisterPoint::TearDown() {
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
    // The routine holds a plain pointer to this register, so it must not outlive the teardown.
    _cash.Stop();
    BasePointView::TearDown();
}

void СashRegisterPoint::Buy() {
    Owner()->SetActive(true);
    ForceBuy();
    _isFree = true;
    // Restore does the same work without this event, so bringing back a bought register does not
    // report a new purchase to the tutorial.
    if (_eventProvider) _eventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::BoughtCashRegister);
}

void СashRegisterPoint::Restore() {
    Owner()->SetActive(true);
    ForceBuy();
    _isFree = true;
}

void СashRegisterPoint::Block() { Owner()->SetActive(false); }

engine::Vec3 СashRegisterPoint::GetPosition() const { return _aiPoint ? _aiPoint->Position() : GetTransform().Position(); }

// Finds and reserves in one step: the seat is busy before it is returned, so the next caller gets
// another one. Returns null when all are taken.
ICustomerSeat* СashRegisterPoint::GetFreeCustomerStayPoint() {
    for (CustomerStayPoint* s : _customerStayPoints)
        if (s->IsFree()) {
            s->SetBusy();
            return s;
        }
    return nullptr;
}

// Throws on every call, as does GetBusyStayPoint, so code working through ICustomerPoint must not
// call either on a register.
PointStorageView* СashRegisterPoint::GetStorageView() const {
    throw std::logic_error("СashRegisterPoint::GetStorageView is not implemented");
}

ICustomerSeat* СashRegisterPoint::GetBusyStayPoint() {
    throw std::logic_error("СashRegisterPoint::GetBusyStayPoint is not implemented");
}

void СashRegisterPoint::OnZoneEnter(engine::Collider& other) {
    if (!station::IsPlayer(other)) return;
    engine::Haptics::LightImpact();
    std::vector<AICustomer*> leaving = _customers;
    // Keeps the visitors that no seat names as its current customer: of A, B and C with B seated,
    // A and C leave. This has to be read before the seats are freed further down.
    leaving.erase(std::remove_if(leaving.begin(), leaving.end(),
                                 [this](AICustomer* c) {
                                     return std::any_of(_customerStayPoints.begin(), _customerStayPoints.end(),
                                                        [c](CustomerStayPoint* s) { return s->CurrentCustomer() == c; });
                                 }),
                  leaving.end());
    ICustomerPoint* spawner = nullptr;
    // The first bought spawn point becomes the destination. If there is none, MoveTo receives
    // null.
    if (_pointsFactory)
        for (BasePointView* p : _pointsFactory->GetPointsViewTypeOf(PointType::CustomerSpawnPoint))
            if (p->IsBought()) {
                spawner = dynamic_cast<ICustomerPoint*>(p);
                break;
            }
    for (AICustomer* c : leaving) c->MoveTo(spawner, CustomerState::Move);
    StartCollectMoney();
    for (CustomerStayPoint* seat : _customerStayPoints) seat->SetFree();
    _customers.clear();
}

void СashRegisterPoint::StartCollectMoney() {
    // A second entry during a run changes nothing. The flag is raised by the routine itself, not
    // here.
    if (_collectMoney || !_routines) return;
    _cash = _routines->Start(Cash(this), this);
}

engine::Routine СashRegisterPoint::Cash(СashRegisterPoint* self) {
    self->_collectMoney = true;
    // The end of the list is cashed first: coins 1, 2, 3 go as 3, 2, 1.
    std::reverse(self->_cashList.begin(), self->_cashList.end());
    // Without a balance the coins are still removed but add nothing.
    const float softValue = self->_balance ? self->_balance->DefaultBalance().SoftValue : 0.0f;
    // A copy: the list is the register's record until the end.
    const std::vector<CollectableItem*> coins = self->_cashList;
    for (CollectableItem* coin : coins) {
        // Read before AutoDestroy, after which the coin's transform can no longer be relied on for
        // placing the bubble.
        const engine::Vec3 at = coin->GetTransform().Position();
        if (self->_itemsFactory) self->_itemsFactory->AutoDestroy(coin);
        // With a SoftValue of 5, three coins add 15 in three steps.
        if (self->_gameSystem) self->_gameSystem->AddCurrency(GameParamType::Soft, softValue);
        if (self->_uiFactory && self->_gameCamera)
            self->_uiFactory->SpawnResourceBubble(GameParamType::Soft, 1, self->_gameCamera->WorldToScreen(at));
        co_await engine::WaitRealtime(CashInterval);
    }
    self->_cashList.clear();
    // Lowered before the event, so its handlers already see CollectMoney() as false.
    self->_collectMoney = false;
    self->StopCollectMoney.Raise();
}

void СashRegisterPoint::DumpState(nlohmann::json& entry) const {
    entry["coins"] = _cashList.size();
    entry["seats"] = _customerStayPoints.size();
    entry["collecting"] = _collectMoney;
}

}  // namespace game
