/*
 * Runs one seat through a visitor's stay: reserved, occupied, served, free again. Four flags, the
 * current visitor and assistant and a call timer hold its state. OnCustomerCame opens the seat for
 * delivery and starts the timer, an item landing in _storage starts the meal, and OnCustomerLiving
 * clears up and frees the seat. In between, OnAssistantComing records a helper on its way and
 * OnAssistantCame has it deliver or sends it off. SetConfig must run before the first visitor,
 * since it makes the arrival subscription and the timer.
 */
#include "game/points/CustomerStayPoint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/units/IUnitFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FxFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/EatingPointView.h"
#include "game/units/AIAssistant.h"
#include "game/units/AICustomer.h"
#include "game/units/AIPoliceSystem.h"

namespace game {

void CustomerStayPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _itemsFactory = c.Resolve<CollectableItemsFactory>();
    _aiFactory = c.Resolve<IUnitFactory>();
    _aiPoliceSystem = c.Resolve<AIPoliceSystem>();
    _fxFactory = c.Resolve<FxFactory>();
}

void CustomerStayPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_stayPoint", _stayPoint);
    f.Ref("_eatingPoint", _eatingPoint);
    f.Ref("_storage", _storage);
    f("_assistantPoint", _assistantPoint);
    f("_fxPoint", _fxPoint);
}

void CustomerStayPoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    // Free only once the table is bought.
    _isFree = false;
    _isGetFood = false;
    _isPlayerCanPut = false;
    _isAssistantFree = false;
    _currentCustomer = nullptr;
    _currentAssistant = nullptr;
    if (_storage) _storage->RestoreLayout();
    if (_itemsFactory)
        _arrivals = _itemsFactory->OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem* item, IStorage* from, IStorage* to) { OnItemArrived(item, from, to); });
    // The progress is created once and kept, so a repeated SetConfig neither adds a second timer
    // nor subscribes to it twice.
    if (_progresses && !_setIsFreeProgress) {
        _setIsFreeProgress = &_progresses->CreateProgress(this, GameParamType::Timer, CallInterval, true, true, false);
        _call = _setIsFreeProgress->CompletedEvent.Subscribe([this] { OnSetIsFreeForAssistant(); });
    }
    if (_setIsFreeProgress) {
        _setIsFreeProgress->Reset();
        _setIsFreeProgress->Pause();
    }
}

void CustomerStayPoint::TearDown() {
    _arrivals.Reset();
    _living.Reset();
    _call.Reset();
    if (_progresses) _progresses->RemoveProgresses(this);
    // The removed progress must not be reached again, and the null lets the next SetConfig create
    // a new one.
    _setIsFreeProgress = nullptr;
    _currentCustomer = nullptr;
    _currentAssistant = nullptr;
    BasePointView::TearDown();
}

engine::Vec3 CustomerStayPoint::CustomerPosition() const {
    return _stayPoint ? _stayPoint->Position() : GetTransform().Position();
}

engine::Vec3 CustomerStayPoint::AssistantPosition() const {
    return _assistantPoint ? _assistantPoint->Position() : GetTransform().Position();
}

// Picks the first assistant in the factory's order that can serve, not the nearest. The result is
// null when there is none, and OnCustomerCame passes that null on to the OnFreeForAssistant
// listeners.
AIAssistant* CustomerStayPoint::FirstFreeAssistant() const {
    if (!_aiFactory) return nullptr;
    for (AIAssistant* a : _aiFactory->GetAllAssistant())
        if (a->CanServe()) return a;
    return nullptr;
}

void CustomerStayPoint::OnCustomerCame(AICustomer& customer) {
    if (_fxFactory) _fxFactory->PlayFx(FXType::Poof, 0.5f, _fxPoint ? _fxPoint->Position() : CustomerPosition(), {0, 0, 0});
    // The agent stays off for the whole stay; OnCustomerLiving turns it on again.
    customer.EnableAgent(false);
    _currentCustomer = &customer;
    _isAssistantFree = true;
    _isPlayerCanPut = true;
    // The storage takes on the kind this visitor wants. The table's SpendResources and
    // TryPlaceItemFrom both read it back through ParamType to choose what to move.
    if (_storage) _storage->SetStorageParamType(customer.GetCustomerStorageType());
    customer.SetState(CustomerState::Seat);
    if (_stayPoint) {
        customer.SetPosition(_stayPoint->Position());
        customer.SetLocalRotation(_stayPoint->LocalRotation());
    }
    customer.ShowBubble();
    customer.CurrentEatingPoint = _eatingPoint;
    customer.SetCurrentStayPoint(this);
    if (_eatingPoint) _eatingPoint->AddCustomer(customer);
    _living = customer.OnCustomerLiving.Subscribe([this](AICustomer* c) { OnCustomerLiving(c); });
    // After an earlier visitor this is still true, and until it is cleared arrivals and assistant
    // calls are ignored.
    _isGetFood = false;
    OnFreeForAssistant.Raise(this, FirstFreeAssistant());
    if (_setIsFreeProgress) _setIsFreeProgress->Play();
}

void CustomerStayPoint::OnItemArrived(CollectableItem*, IStorage*, IStorage* to) {
    // The event also reports transfers to other storages, so the destination is compared first.
    // The table handles the same arrival through its own subscription: whichever handler runs
    // first sets _isGetFood and the other then does nothing, so the meal starts once.
    if (!_storage || to != _storage || !_currentCustomer || _isGetFood) return;
    _isGetFood = true;
    _isPlayerCanPut = false;
    StartEating();
}

void CustomerStayPoint::StartEating() {
    if (!_currentCustomer) return;
    _currentCustomer->StartEating();
}

void CustomerStayPoint::OnCustomerLiving(AICustomer* customer) {
    if (customer) customer->EnableAgent(true);
    _living.Reset();
    _currentCustomer = nullptr;
    _isFree = true;
    OnFree.Raise();
    _currentAssistant = nullptr;
    // True although the seat is now empty: it keeps the call timer's handler and GetBusyStayPoint
    // from offering the seat until the next visitor sits down.
    _isGetFood = true;
    _isAssistantFree = false;
    _isPlayerCanPut = false;
    if (_storage) _storage->RemoveItems();
    if (_setIsFreeProgress) {
        // Pausing alone would keep the elapsed time: after a visitor who left 1.5 s into the 2 s
        // interval, the next one would get the first timed call after 0.5 s.
        _setIsFreeProgress->Reset();
        _setIsFreeProgress->Pause();
    }
}

void CustomerStayPoint::SetFree() {
    _isFree = true;
    OnFree.Raise();
}

void CustomerStayPoint::OnAssistantComing(AIAssistant& assistant) {
    _isFree = false;
    _isAssistantFree = false;
    assistant.IsFreeAssistant = false;
    _currentAssistant = &assistant;
    if (_eatingPoint) _eatingPoint->AwaitAssistants.push_back(&assistant);
}

void CustomerStayPoint::ForgetAssistant() {
    _currentAssistant = nullptr;
    if (_eatingPoint) _eatingPoint->AwaitAssistants.clear();
}

void CustomerStayPoint::OnAssistantCame(AIAssistant& assistant) {
    _currentAssistant = &assistant;
    if (_assistantPoint) assistant.SetRotation(_assistantPoint->LocalRotation());
    // The seat is done with it: it must not arrive here again while it stands.
    assistant.SetCurrentAssistantPoint(nullptr);
    // The flag holds from the visitor sitting down until an item lands or the visitor leaves, so
    // here it means the item is still wanted.
    if (_isPlayerCanPut) {
        assistant.SetState(AIAssistantState::Move);
        TryPlaceItemFrom(assistant.StorageView());
        ForgetAssistant();
        assistant.SetNullCurrentStayPoint();
        assistant.IsFreeAssistant = true;
        if (_aiPoliceSystem) _aiPoliceSystem->TryFindEatingTable(&assistant);
        return;
    }
    // The visitor left meanwhile (or was served by the player).
    ForgetAssistant();
    assistant.SetNullCurrentStayPoint();
    assistant.GoToWaitingPoint();
}

void CustomerStayPoint::OnAssistantLiving(AIAssistant&) { engine::Log::Info("Living from {0}", Owner()->Name()); }

void CustomerStayPoint::OnSetIsFreeForAssistant() {
    // A served visitor needs no call, and a recorded assistant is already on the way. If a
    // delivery brought nothing, ForgetAssistant has cleared _currentAssistant, so a later call can
    // send someone again.
    if (_isGetFood || _currentAssistant) return;
    _isAssistantFree = true;
    if (AIAssistant* a = FirstFreeAssistant()) a->OnGiveFood(this, a, a->CurrentWaitingPoint());
}

void CustomerStayPoint::TryPlaceItemFrom(IStorage* storage) {
    if (_itemsFactory && _storage && storage)
        _itemsFactory->MoveItemsFromTo(storage, _storage, _storage->ParamType(), 1, false);
}

void CustomerStayPoint::DumpState(nlohmann::json& entry) const {
    entry["free"] = _isFree;
    entry["wants"] = _currentCustomer && !_isGetFood ? ToString(_storage ? _storage->ParamType() : GameParamType::None) : "";
    // _isGetFood is also true on a seat whose visitor has left, so the visitor must be checked
    // too.
    entry["served"] = _currentCustomer != nullptr && _isGetFood;
}

}  // namespace game
