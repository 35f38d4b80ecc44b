#pragma once
// A seat at an eating table: where a visitor sits and waits for its item, and where an
// assistant hands the item over. The table lists its seats among its children.
//
//   {"type": "CustomerStayPoint", "_type": 11, "_stayPoint": {"ref": "Seat0/Chair"},
//    "_eatingPoint": {"ref": "."}, "_storage": {"ref": "Seat0/Plate"},
//    "_assistantPoint": {"ref": "Seat0/Serve"}, "_fxPoint": {"ref": "Seat0/Chair"}}
//
// A seat is free only once its table is bought. While a visitor waits, the seat calls a free
// assistant every 2 s; any item arriving in its storage feeds the visitor.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"
#include "game/units/ICustomerPoint.h"
#include "game/units/ICustomerSeat.h"

namespace engine {
class Transform;
}

namespace game {

class AICustomer;
class IUnitFactory;
class AIPoliceSystem;
class CollectableItem;
class CollectableItemsFactory;
class EatingPointView;
class FxFactory;
class GameProgress;
class IStorage;
class PointsFactory;

namespace seat {
// Both point interfaces ask GetPosition(): a visitor walks to the chair, an assistant to
// its serving place. These two give each interface its own answer.
class VisitorSide : public ICustomerPoint {
public:
    engine::Vec3 GetPosition() const final { return CustomerPosition(); }
    virtual engine::Vec3 CustomerPosition() const = 0;
};
class AssistantSide : public ICustomerSeat {
public:
    engine::Vec3 GetPosition() const final { return AssistantPosition(); }
    virtual engine::Vec3 AssistantPosition() const = 0;
};
}  // namespace seat

class CustomerStayPoint : public BasePointView,
                          public IGameProgress,
                          public seat::VisitorSide,
                          public seat::AssistantSide {
public:
    static constexpr float CallInterval = 2.0f;

    engine::Event<> OnFree;
    engine::Event<CustomerStayPoint*, AIAssistant*> OnFreeForAssistant;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    // Visitors.
    bool CanComeOver() const override { return _isFree; }
    void OnCustomerComing(AICustomer&) override { _isFree = false; }
    engine::Vec3 CustomerPosition() const override;
    void OnCustomerCame(AICustomer& customer) override;
    bool IsFree() const override { return _isFree; }
    void SetIsFree(bool free) override { _isFree = free; }
    ICustomerSeat* GetFreeCustomerStayPoint() override { return _isFree ? this : nullptr; }
    PointStorageView* GetStorageView() const override { return _storage; }
    ICustomerSeat* GetBusyStayPoint() override { return !_isFree && !_isGetFood && _isAssistantFree ? this : nullptr; }
    void OnCustomerLiving(AICustomer* customer);
    void SetBusy() { _isFree = false; }
    void SetFree();
    void StartEating();

    // Assistants.
    bool CanAssistantComeOver() const override { return !_isFree && _isAssistantFree; }
    void OnAssistantComing(AIAssistant& assistant) override;
    engine::Vec3 AssistantPosition() const override;
    void OnAssistantCame(AIAssistant& assistant) override;
    void OnAssistantLiving(AIAssistant& assistant) override;
    bool IsAssistantFree() const override { return _isAssistantFree; }
    void SetIsAssistantFree(bool free) override { _isAssistantFree = free; }
    // What the assistants are asked for: the storage the visitor's item goes into.
    PointStorageView* Storage() const override { return _storage; }
    bool IsGetFood() const override { return _isGetFood; }
    AIAssistant* CurrentAssistant() const override { return _currentAssistant; }
    void SetCurrentAssistant(AIAssistant* assistant) override { _currentAssistant = assistant; }
    void OnSetIsFreeForAssistant() override;
    void TryPlaceItemFrom(IStorage* storage);

    bool IsPlayerCanPut() const { return _isPlayerCanPut; }
    void SetIsPlayerCanPut(bool flag) { _isPlayerCanPut = flag; }
    void SetIsGetFood(bool flag) { _isGetFood = flag; }
    AICustomer* CurrentCustomer() const { return _currentCustomer; }
    EatingPointView* Table() const { return _eatingPoint; }
    GameProgress* CallProgress() const { return _setIsFreeProgress; }

    void DumpState(nlohmann::json& entry) const override;

private:
    void OnItemArrived(CollectableItem* item, IStorage* from, IStorage* to);
    AIAssistant* FirstFreeAssistant() const;
    void ForgetAssistant();

    // Editor.
    engine::Transform* _stayPoint = nullptr;
    EatingPointView* _eatingPoint = nullptr;
    PointStorageView* _storage = nullptr;
    engine::Transform* _assistantPoint = nullptr;
    engine::Transform* _fxPoint = nullptr;

    CollectableItemsFactory* _itemsFactory = nullptr;
    IUnitFactory* _aiFactory = nullptr;
    AIPoliceSystem* _aiPoliceSystem = nullptr;
    FxFactory* _fxFactory = nullptr;

    AICustomer* _currentCustomer = nullptr;
    AIAssistant* _currentAssistant = nullptr;
    GameProgress* _setIsFreeProgress = nullptr;
    bool _isGetFood = false;
    bool _isFree = false;
    bool _isPlayerCanPut = false;
    bool _isAssistantFree = false;
    engine::ScopedSubscription _arrivals, _living, _call;
};

}  // namespace game
