/*
 * Turns a player standing in the zone into a run of payments, and switches the spot between its
 * unbought and bought looks. OnZoneEnter starts Drain, which sizes each step with DrainStep and
 * pays it through Buy; when the level is paid, the base class calls CompleteBuy, which leads to
 * BuyAll. A restored purchase reaches CompleteBuy with false and goes to RestoreAll, while an
 * unbought record goes to Block. OnLevelReady applies the matching look again once the level is
 * loaded. The routine, tweens and zone subscriptions belong to one configuration and end in
 * TearDown.
 */
#include "game/points/BuyPointView.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/PointStorageView.h"
#include "game/points/IBuyElement.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"
#include "game/points/IRoadSwitch.h"
#include "game/points/PointsFactory.h"

namespace game {

void BuyPointView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _levels = c.Resolve<LevelSystem>();
    _points = c.Resolve<PointsFactory>();
    _flags = c.Resolve<GameFlags>();
    _routines = c.Resolve<engine::RoutineRunner>();
    if (_levels) {
        _allInited = _levels->OnAllInited.Subscribe([this] { OnLevelReady(); });
        // A restarted level is loaded again without the all-initialised event.
        _loaded = _levels->OnLoadedLevel.Subscribe([this] { OnLevelReady(); });
    }
}

void BuyPointView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_items", _items);
    f("_buyBody", _buyBody);
    f("_sellsWeapon", _sellsWeapon);
    f.Ref("_text", _text);
    f.Ref("_fillImage", _fillImage);
    f.Ref("_showAnimation", _showAnimation);
    f.Ref("_buyVfx", _buyVfx);
    f.Ref("_storageView", _storageView);
    f.Ref("_outline", _outline);
    f.Ref("_animations", _animations);
    f("_lateInit", _lateInit);
    f("_overrideBuyPoint", _overrideBuyPoint);
    f.Ref("_baseList", _baseList);
    f("_changeRoad", _changeRoad);
    f("_visual", _visual);
    f.Ref("_zone", _zone);
}

// The base runs first because it fills Prices and resets the bought flag, which UpdateInfo reads
// at the end. It may also call OnTryActivate or OnTryDeactivate before the elements are gathered,
// so those two hooks must not depend on _buyElements.
void BuyPointView::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    if (_storageView) _storageView->RestoreLayout();
    _buyElements.clear();
    if (_overrideBuyPoint) {
        // The cast yields null for an empty reference and for a point that is no IBuyElement, and
        // both are left out.
        for (BasePointView* p : _baseList)
            if (auto* e = dynamic_cast<IBuyElement*>(p)) _buyElements.push_back(e);
    } else {
        // Blocked elements are inactive, so a second configuration must still find them.
        _buyElements = Owner()->GetComponentsInChildren<IBuyElement>(true);
    }
    if (_zone) {
        _enter = _zone->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
        _exit = _zone->OnTriggerExitAction.Subscribe([this](engine::Collider& c) { OnZoneExit(c); });
    }
    // Arms TearDown again, so that the next one shows the blocked elements once more.
    _tornDown = false;
    UpdateInfo();
}

void BuyPointView::OnLevelReady() {
    // Level events can arrive before the first SetConfig, when there are neither prices nor
    // elements to work on.
    if (!IsConfigured()) return;
    if (IsBought())
        RestoreAll();
    else
        BlockAll();
}

void BuyPointView::UpdateInfo() {
    if (_text) _text->SetText(GetPriceText());
    if (_fillImage) {
        // Without this, an earlier tween still running would write the same fill amount as the new
        // one. The new tween starts from whatever fill the image shows, so quick payments move the
        // bar without a jump.
        _fillTween.Kill();
        engine::Image* image = _fillImage;
        _fillTween = engine::Tween::Float([image] { return image->FillAmount(); },
                                          [image](float v) { image->SetFillAmount(v); }, GetProgressValue(), 0.5f);
    }
}

void BuyPointView::Block() { BlockAll(); }

void BuyPointView::BlockAll() {
    // The same steps run now or half a second later. The delayed call holds this, so ShowBought
    // and TearDown both kill it.
    auto work = [this] {
        for (IBuyElement* e : _buyElements) e->Block();
        if (_buyBody) {
            _buyBody->SetActive(true);
            _buyBody->GetTransform().SetEulerAngles(engine::Vec3(0.0f));
        }
        if (_items) _items->SetActive(false);
    };
    if (_lateInit) {
        // A repeated block restarts the wait instead of queuing a second call.
        _lateBlock.Kill();
        _lateBlock = engine::Tween::DelayedCall(0.5f, work);
    } else {
        work();
    }
}

void BuyPointView::SwitchRoad() {
    // A level without a truck generator ignores the option.
    BasePointView* generator = _points ? _points->GetPointViewTypeOf(PointType::TruckGenerator) : nullptr;
    if (auto* road = dynamic_cast<IRoadSwitch*>(generator)) road->ChangeRoad();
}

// With _changeRoad set, the spot's effect is the road alone, and the elements get neither
// Restore() nor, in BuyAll, Buy().
void BuyPointView::RestoreAll() {
    if (_changeRoad) SwitchRoad();
    else
        for (IBuyElement* e : _buyElements) e->Restore();
    ShowBought();
}

// Differs from RestoreAll in calling Buy() on the elements and in playing the purchase animation
// and effect, which a loaded save must not repeat.
void BuyPointView::BuyAll() {
    if (_changeRoad) SwitchRoad();
    else
        for (IBuyElement* e : _buyElements) e->Buy();
    if (_showAnimation) _showAnimation->Play();
    if (_buyVfx) _buyVfx->Play();
    ShowBought();
}

void BuyPointView::ShowBought() {
    // A late block still waiting would otherwise hide the items and bring the buy body back after
    // the purchase.
    _lateBlock.Kill();
    if (_buyBody) _buyBody->SetActive(false);
    if (_items) _items->SetActive(true);
    for (engine::ClipPlayer* a : _animations)
        if (a) a->Play();
}

// The base call comes first, so the spot counts as bought and its dependants have been told before
// any element is switched on.
void BuyPointView::CompleteBuy(bool byPlayer) {
    BasePointView::CompleteBuy(byPlayer);
    if (_buyBody) _buyBody->SetActive(false);
    if (!byPlayer) {
        RestoreAll();
        return;
    }
    if (_sellsWeapon) {
        // Set before the event goes out, so a listener that looks at the flag finds it set. The
        // flag is written once, but the event follows each player purchase of a weapon spot.
        if (_flags && !_flags->Has(GameFlag::BuyNewWeapon)) _flags->Set(GameFlag::BuyNewWeapon, true);
        if (_eventProvider) _eventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::BuyNewWapon);
    }
    BuyAll();
}

// The base calls this pair only when _dontDeactivate is set. The object itself stays active, and
// the trigger and the visual are switched instead, so a waiting spot can't be entered.
void BuyPointView::OnTryActivate() {
    if (!_changeRoad) return;
    if (_zone && _zone->GetCollider()) _zone->GetCollider()->SetEnabled(true);
    if (_visual) _visual->SetActive(true);
}

void BuyPointView::OnTryDeactivate() {
    if (!_changeRoad) return;
    if (_zone && _zone->GetCollider()) _zone->GetCollider()->SetEnabled(false);
    if (_visual) _visual->SetActive(false);
}

void BuyPointView::OnZoneEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    _playerEnter = true;
    if (_outline) _outline->Play("Increase");
    // Starting the routine with this as its owner lets StopAll in TearDown end it.
    if (!IsBought() && _routines) _routines->Start(Drain(this), this);
}

void BuyPointView::OnZoneExit(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    _playerEnter = false;
    if (_outline) _outline->Play("Decrease");
}

// Static with an explicit pointer, which the coroutine keeps in its frame across waits. The spot
// must therefore outlive the routine, and TearDown stops it.
engine::Routine BuyPointView::Drain(BuyPointView* self) {
    if (!self->_balance || !self->_gameSystem) co_return;
    // Indices, not references: the price list keeps its size while the level plays.
    std::vector<std::size_t> prices;
    for (std::size_t i = 0; i < self->Prices.size(); ++i)
        if (self->Prices[i].Level == self->Level()) prices.push_back(i);
    for (std::size_t index : prices) {
        // Each price starts again at the slow pace. The delay is shortened before the first wait:
        // with CollectDelay 0.2 and a factor of 0.5, the first wait is 0.1, provided the minimum
        // allows it.
        float interval = self->_balance->DefaultBalance().CollectDelay;
        while (self->_playerEnter) {
            interval = self->NextCollectDelay(interval);
            // A player who left during the wait still pays this step: the drain looks
            // again only at the top of the loop.
            co_await engine::WaitRealtime(interval);
            if (index >= self->Prices.size()) co_return;  // configured anew meanwhile
            // A copy, so the figures for this step stay the same while the calls below change the
            // entry.
            const PointPrice price = self->Prices[index];
            const float remaining = price.Target - price.Current;
            self->_delta = remaining;
            const float step = self->DrainStep(price.Target, remaining, GameParamType::Soft);
            if (step <= 0) co_return;  // the player cannot pay even one
            if (remaining <= 0) continue;
            // DrainStep returns whole numbers, either 1 or a rounded percentage, so the cast loses
            // nothing.
            self->_currentValue = static_cast<int>(step);
            if (self->_points) self->_points->BuyPoint(self, step, self->_storageView, price.Type);
            self->Buy(GameParamType::Soft, step);
            // If this step paid off the level, CompleteBuy has already run inside Buy, so the
            // label and bar show the settled state.
            self->UpdateInfo();
        }
    }
}

void BuyPointView::TearDown() {
    // OnDestroy runs TearDown again after the factory's call. The guard limits the work on other
    // objects to once per configuration; the steps after it may run again.
    if (!_tornDown) {
        // Blocked elements sit on inactive objects, which the registry skips: a restarted
        // level starts from the editor values, so they are shown again for it to take up.
        for (IBuyElement* e : _buyElements)
            if (auto* c = dynamic_cast<engine::Component*>(e)) c->Owner()->SetActive(true);
        // So are the stations under the shown object (a weapon sold by the spot).
        if (_items) _items->SetActive(true);
    }
    _tornDown = true;
    // The level-system subscriptions stay: a restarted level configures this same spot
    // again without constructing it, and they end with the component.
    _enter.Reset();
    _exit.Reset();
    _fillTween.Kill();
    _lateBlock.Kill();
    // Ends a Drain caught in its wait, which would otherwise wake up and charge the player for a
    // finished configuration.
    if (_routines) _routines->StopAll(*this);
    BasePointView::TearDown();
}

void BuyPointView::DumpState(nlohmann::json& entry) const { entry["player_inside"] = _playerEnter; }

}  // namespace game
