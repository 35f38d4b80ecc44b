/*
 * Counts down in Tick and, with the Visitors setting on and a bought seat free, spawns a visitor
 * and sends it to that seat. The spawner is a customer point too: it is given to the visitor as
 * its truck customer point, and a visitor arriving here is removed through the unit factory. Seats
 * are looked up anew for each decision. Only their OnFree subscriptions are kept, made once the
 * level reports that all is initialised, and passed on as OnFreePlace.
 */
#include "game/points/CustomerSpawner.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelSystem.h"
#include "game/units/IUnitFactory.h"
#include "game/economy/ProjectSettings.h"
#include "game/points/CustomerStayPoint.h"
#include "game/points/PointsFactory.h"
#include "game/units/AICustomer.h"

namespace game {

void CustomerSpawner::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _aiFactory = c.Resolve<IUnitFactory>();
    _pointsFactory = c.Resolve<PointsFactory>();
    _levelSystem = c.Resolve<LevelSystem>();
    _projectSettings = c.Resolve<ProjectSettings>();
}

void CustomerSpawner::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_spawnPoint", _spawnPoint);
    f("_spawnDelay", _spawnDelay);
}

void CustomerSpawner::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    Free = true;
    ForceBuy();
    _sent = 0;
    // The first visitor also waits a full delay.
    _untilNext = _spawnDelay;
    if (_levelSystem) _allInited = _levelSystem->OnAllInited.Subscribe([this] { OnAllInited(); });
}

void CustomerSpawner::OnAllInited() {
    _allInited.Reset();
    // Earlier seat handlers go first, so a seat that becomes free raises OnFreePlace once and not
    // once per run of this method.
    for (engine::Subscription& s : _seatFree) s.Unsubscribe();
    _seatFree.clear();
    if (!_pointsFactory) return;
    for (BasePointView* p : _pointsFactory->GetPointsViewTypeOf(PointType::StayPoint))
        if (auto* seat = dynamic_cast<CustomerStayPoint*>(p))
            _seatFree.push_back(seat->OnFree.Subscribe([this] { OnFreePlace.Raise(); }));
}

void CustomerSpawner::TearDown() {
    _allInited.Reset();
    for (engine::Subscription& s : _seatFree) s.Unsubscribe();
    _seatFree.clear();
    BasePointView::TearDown();
}

void CustomerSpawner::Tick(float deltaTime) {
    // Returns before the countdown, so the delay stands still while the setting is off.
    if (!_projectSettings || !_projectSettings->Visitors) return;
    _untilNext -= deltaTime;
    if (_untilNext > 0) return;
    // Restarted before the seat check, so a failed try costs a whole delay. With 6 seconds, tries
    // come at about 6, 12 and 18; a seat freed at 7 is filled at 12.
    _untilNext = _spawnDelay;
    if (!CanSpawnCustomers(1)) return;
    AICustomer* customer = SpawnCustomer();
    if (!customer) return;
    customer->SetTruckCustomerPoint(this);
    MoveToFreePoint(customer);
    // No truck waits for it here: one that was not sent to a seat goes at once.
    if (!customer->CurrentCustomerPoint()) {
        if (_aiFactory) _aiFactory->RemoveCustomer(customer);
        return;
    }
    // Reached only by visitors that were given a seat, so removed ones do not count as sent.
    ++_sent;
}

// Seats not bought are left out: with three seats, two of them bought and one of those taken, the
// count is 1, enough for a value of 1 but not for 2.
bool CustomerSpawner::CanSpawnCustomers(int value) const {
    if (!_pointsFactory) return false;
    int free = 0;
    for (BasePointView* p : _pointsFactory->GetPointsViewTypeOf(PointType::StayPoint))
        if (auto* seat = dynamic_cast<CustomerStayPoint*>(p); seat && seat->IsBought() && seat->IsFree()) ++free;
    return free >= value;
}

AICustomer* CustomerSpawner::SpawnCustomer() { return _aiFactory ? _aiFactory->SpawnCustomer() : nullptr; }

void CustomerSpawner::MoveToFreePoint(AICustomer* customer) {
    if (!customer || !_pointsFactory) return;
    CustomerStayPoint* chosen = nullptr;
    const std::vector<BasePointView*> seats = _pointsFactory->GetPointsViewTypeOf(PointType::StayPoint);
    for (BasePointView* p : seats)
        if (auto* seat = dynamic_cast<CustomerStayPoint*>(p); seat && seat->IsBought() && seat->GetFreeCustomerStayPoint()) {
            chosen = seat;
            break;
        }
    if (!chosen) return;
    _maxCustomers = static_cast<int>(seats.size());
    const int alive = _aiFactory ? static_cast<int>(_aiFactory->GetAllCustomers().size()) : 0;
    // The limit counts all seats in the list, bought or not, and the new visitor is already among
    // those alive. With four seats, it is sent when 3 are alive and refused when 4 are. A refused
    // visitor keeps no customer point, which is how Tick knows to remove it.
    if (alive < _maxCustomers) customer->MoveTo(static_cast<ICustomerPoint*>(chosen), CustomerState::Move);
}

engine::Vec3 CustomerSpawner::GetPosition() const {
    return _spawnPoint ? _spawnPoint->Position() : GetTransform().Position();
}

void CustomerSpawner::OnCustomerCame(AICustomer& customer) {
    if (_aiFactory) _aiFactory->RemoveCustomer(&customer);
}

ICustomerSeat* CustomerSpawner::GetFreeCustomerStayPoint() {
    throw std::logic_error("CustomerSpawner::GetFreeCustomerStayPoint is not implemented");
}
PointStorageView* CustomerSpawner::GetStorageView() const {
    throw std::logic_error("CustomerSpawner::GetStorageView is not implemented");
}
ICustomerSeat* CustomerSpawner::GetBusyStayPoint() {
    throw std::logic_error("CustomerSpawner::GetBusyStayPoint is not implemented");
}

void CustomerSpawner::DumpState(nlohmann::json& entry) const { entry["sent"] = _sent; }

}  // namespace game
