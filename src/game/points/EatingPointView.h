#pragma once
// An eating table: a few seats (CustomerStayPoint children) that a buy spot switches on, a
// delivery zone where the player's carried items of the wanted kinds fly into the seats, and
// a money zone where the pile of coins the visitors left is collected.
//
//   {"type": "EatingPointView", "_type": 12, "_interactiveView": {"ref": "Delivery"},
//    "_interactiveMoney": {"ref": "Money"}, "_storageView": {"ref": "Pile"},
//    "_aiPoint": {"ref": "Entry"}, "_maxSoft": 20, "_interactiveAssistants": {"ref": "Staff"}}
//
// The player hands followers over in the assistants' zone: they serve its seats from then on.
//
// Every coin a visitor leaves is recorded; the pile shows at most _maxSoft of them, the
// others vanish on landing. A collection pays each recorded coin once: the shown ones as they
// fly to the player, the vanished ones at its end.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/ICustomerPoint.h"
#include "game/units/ICustomerTable.h"

namespace engine {
class Collider;
class RoutineRunner;
class Transform;
}  // namespace engine

namespace game {

class AIAssistant;
class AICustomer;
class CollectableItemsFactory;
class CustomerStayPoint;
class IStorage;
class InteractiveView;
class PlayerView;

class EatingPointView : public BasePointView, public ICustomerPoint, public ICustomerTable, public IBuyElement {
public:
    using BasePointView::Buy;
    static constexpr float EnterDelay = 0.1f;

    std::vector<AIAssistant*> AwaitAssistants;
    bool IsWaiterFree = false;
    bool IsAssistantFree = false;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void Buy() override;
    void Restore() override;
    void Block() override;

    // Visitors are sent to the seats directly; these answer for the table as a whole.
    bool CanComeOver() const override;
    void OnCustomerComing(AICustomer& customer) override { _customers.push_back(&customer); }
    engine::Vec3 GetPosition() const override;
    void OnCustomerCame(AICustomer&) override {}
    bool IsFree() const override { return _isFree; }
    void SetIsFree(bool free) override { _isFree = free; }
    ICustomerSeat* GetFreeCustomerStayPoint() override;
    PointStorageView* GetStorageView() const override { return _storageView; }
    // Not offered by a table: ask its seats.
    ICustomerSeat* GetBusyStayPoint() override;

    // What its visitors see.
    PointStorageView* Storage() const override { return _storageView; }
    std::vector<CollectableItem*>& CashList() override { return _cashList; }
    int MaxSoft() const override { return _maxSoft; }
    bool CollectCash() const override { return _collectCash; }
    void SetCollectCash(bool value) override { _collectCash = value; }
    bool CollectMoney() const override { return _collectMoney; }
    bool PlayerEnter() const override { return _playerEnter; }
    void GetReward() override;
    void AddCustomer(AICustomer& customer) override { _customers.push_back(&customer); }

    // Hands each waiting seat one item of its kind from the player.
    void SpendResources();

    const std::vector<AICustomer*>& Customers() const { return _customers; }
    const std::vector<CustomerStayPoint*>& CustomerStayPoints() const { return _customerStayPoints; }

    void DumpState(nlohmann::json& entry) const override;

private:
    static engine::Routine Collect(EatingPointView* self);
    void OnItemArrived(IStorage* to);
    void OnDeliveryEnter(engine::Collider& other);
    void OnMoneyEnter(engine::Collider& other);
    void OnAssistantsEnter(engine::Collider& other);
    void FreeSeats();

    // Editor.
    InteractiveView* _interactiveView = nullptr;
    InteractiveView* _interactiveMoney = nullptr;
    InteractiveView* _interactiveAssistants = nullptr;
    PointStorageView* _storageView = nullptr;
    engine::Transform* _aiPoint = nullptr;
    int _maxSoft = 20;

    CollectableItemsFactory* _itemsFactory = nullptr;
    PlayerView* _playerView = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    std::vector<CollectableItem*> _cashList;
    std::vector<AICustomer*> _customers;
    std::vector<CustomerStayPoint*> _customerStayPoints;
    std::vector<PointStorageView*> _storageStayPoints;
    bool _isFree = false;
    bool _collectMoney = false;
    bool _collectCash = false;
    bool _playerEnter = false;
    engine::RoutineHandle _collect;
    engine::Tween _enterCall;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
