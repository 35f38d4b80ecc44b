/*
 * Sells an area against payments that travel from the player to its storage and count on arrival.
 * Entering the zone sends goods at once and schedules PayMoney, which notes each amount in
 * _inFlight before sending it. OnArrived hears of finished transfers, matches money with the
 * oldest noted amount and passes it to Buy, which also refreshes the label. The queue works
 * because amounts are taken out in the order they were put in.
 */
#include "game/points/NewAreaView.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"
#include "game/points/PointsFactory.h"

namespace game {

void NewAreaView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _points = c.Resolve<PointsFactory>();
    _items = c.Resolve<CollectableItemsFactory>();
}

void NewAreaView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Ref("_interactive", _interactive);
    f.Ref("_pointStorageView", _pointStorageView);
    f("_body", _body);
    f("_preBuy", _preBuy);
    f.Ref("_buyAnimation", _buyAnimation);
}

void NewAreaView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    if (_preBuy) _preBuy->SetActive(true);
    if (_body) _body->SetActive(false);
    if (_interactive)
        _enter = _interactive->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
    // Nothing credits a payment on its way here but its arrival.
    if (_items)
        _transfers = _items->OnEndTransactionFromTo.Subscribe(
            [this](CollectableItem* i, IStorage* from, IStorage* to) { OnArrived(i, from, to); });
    // Amounts left from an earlier run would be credited to the first money that lands in this
    // one.
    _inFlight.clear();
    UpdateInfo();
    if (_pointStorageView) _pointStorageView->RestoreLayout();
}

void NewAreaView::UpdateInfo() {
    if (_interactive) _interactive->SetText(GetPriceText());
}

bool NewAreaView::Buy(GameParamType type, float value) {
    // The label is refreshed after the base has booked the payment, so it shows the new rest.
    const bool completed = BasePointView::Buy(type, value);
    UpdateInfo();
    return completed;
}

void NewAreaView::OnZoneEnter(engine::Collider& other) {
    // Staff and visitors are on another layer and set nothing off; neither does a sold area or one
    // at its level cap.
    if (other.Layer() != layers::Player || IsBought() || IsCap(_level) || !_points) return;
    bool money = false;
    for (const PointPrice& p : Prices) {
        const float remaining = p.Target - p.Current;
        if (remaining <= 0) continue;
        // Several money prices still lead to one PayMoney, which goes through them all itself.
        if (p.Type == GameParamType::Soft)
            money = true;  // sent below, once the collect delay has passed
        else
            _points->BuyPoint(this, _pointStorageView, p.Type, static_cast<float>(static_cast<int>(remaining)));
    }
    if (money && _balance)
        InvokeSystem::StartInvoke(InvokeCallback::Of(this, &NewAreaView::PayMoney),
                                  _balance->DefaultBalance().CollectDelay, false, this);
}

void NewAreaView::PayMoney() {
    // Sent here rather than through the deferred transfer, so that the amount that leaves
    // the player (capped by what the player has then) is the amount credited on landing.
    if (IsBought() || !_points || !_gameSystem) return;
    // The rest is worked out afresh, as payments may have landed during the delay.
    for (const PointPrice& p : Prices) {
        if (p.Type != GameParamType::Soft) continue;
        const float due = static_cast<float>(static_cast<int>(p.Target - p.Current));
        // With 100 due and 30 in hand, 30 is sent and 70 stays due for another visit. A fraction
        // is dropped first: 12.7 due asks for 12.
        const float amount = std::min(due, _gameSystem->Currency(GameParamType::Soft));
        if (amount <= 0) continue;
        // Noted before the transfer starts, so the amount is there even if the arrival is reported
        // from within BuyPoint.
        _inFlight.push_back(amount);
        _points->BuyPoint(this, amount, _pointStorageView, GameParamType::Soft);
    }
}

void NewAreaView::OnArrived(CollectableItem* item, IStorage*, IStorage* to) {
    // The event reports transfers between any storages, so the target is compared first. The cast
    // makes both sides IStorage pointers, and arrivals after the sale are ignored.
    if (!item || !_pointStorageView || to != static_cast<IStorage*>(_pointStorageView) || IsBought()) return;
    if (item->Type() == GameParamType::Soft) {
        // Money that lands with nothing noted for it credits nothing.
        if (_inFlight.empty()) return;
        // Oldest first: after sending 30 and then 12, the first landing credits 30 and the second
        // 12.
        const float amount = _inFlight.front();
        _inFlight.pop_front();
        Buy(GameParamType::Soft, amount);
    } else {
        // Goods travel as single items, so each landing is worth one.
        Buy(item->Type(), 1);
    }
}

void NewAreaView::CompleteBuy(bool byPlayer) {
    if (_body) _body->SetActive(true);
    if (_preBuy) _preBuy->SetActive(false);
    if (_interactive) _interactive->Owner()->SetActive(false);
    // A purchase completed without the player shows the finished area with no effect or animation.
    if (byPlayer) {
        if (_interactive) _interactive->PlayVfx();
        if (_buyAnimation) _buyAnimation->Play();
    }
    BasePointView::CompleteBuy(byPlayer);
}

void NewAreaView::TearDown() {
    _enter.Reset();
    _transfers.Reset();
    // A PayMoney still waiting for its delay would otherwise run on a point already torn down.
    InvokeSystem::CancelInvoke(this, true);
    _inFlight.clear();
    BasePointView::TearDown();
}

}  // namespace game
