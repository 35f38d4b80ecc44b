#pragma once
// A cash register: a simpler station with its own seats and a list of coins to cash. When
// the player steps into its zone it sends away the visitors bound to it that do not sit at
// its seats, cashes its coins into the player's money and frees its seats.
//
//   {"type": "СashRegisterPoint", "_type": 10, "_interactiveView": {"ref": "Zone"},
//    "_storage": {"ref": "Till"}, "_aiPoint": {"ref": "Queue"}}
//
// (The first letter of the class name is the Cyrillic capital Es.) Nothing fills its lists
// yet: visitors pay at the tables.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/points/BasePointView.h"
#include "game/points/IBuyElement.h"
#include "game/units/ICustomerPoint.h"

namespace engine {
class Collider;
class RoutineRunner;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AICustomer;
class CollectableItem;
class CollectableItemsFactory;
class CustomerStayPoint;
class GameCamera;
class InteractiveView;
class PointsFactory;
class UIFactory;

class СashRegisterPoint : public BasePointView, public ICustomerPoint, public IBuyElement {
public:
    using BasePointView::Buy;

    engine::Event<> StopCollectMoney;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void Buy() override;
    void Restore() override;
    void Block() override;

    bool CanComeOver() const override { return true; }
    void OnCustomerComing(AICustomer&) override {}
    engine::Vec3 GetPosition() const override;
    void OnCustomerCame(AICustomer&) override {}
    bool IsFree() const override { return _isFree; }
    void SetIsFree(bool free) override { _isFree = free; }
    ICustomerSeat* GetFreeCustomerStayPoint() override;
    // Not offered by a register.
    PointStorageView* GetStorageView() const override;
    ICustomerSeat* GetBusyStayPoint() override;

    void StartCollectMoney();

    const std::vector<CustomerStayPoint*>& CustomerStayPoints() const { return _customerStayPoints; }
    std::vector<AICustomer*>& Customers() { return _customers; }
    std::vector<CollectableItem*>& CashList() { return _cashList; }
    PointStorageView* Storage() const { return _storage; }
    bool CollectMoney() const { return _collectMoney; }

    void DumpState(nlohmann::json& entry) const override;

private:
    static engine::Routine Cash(СashRegisterPoint* self);
    void OnZoneEnter(engine::Collider& other);

    // Editor.
    engine::Transform* _aiPoint = nullptr;
    InteractiveView* _interactiveView = nullptr;
    PointStorageView* _storage = nullptr;
    engine::Text* _text = nullptr;

    CollectableItemsFactory* _itemsFactory = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    UIFactory* _uiFactory = nullptr;
    GameCamera* _gameCamera = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    std::vector<CustomerStayPoint*> _customerStayPoints;
    std::vector<AICustomer*> _customers;
    std::vector<CollectableItem*> _cashList;
    bool _collectMoney = false;
    bool _isFree = false;
    engine::RoutineHandle _cash;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
