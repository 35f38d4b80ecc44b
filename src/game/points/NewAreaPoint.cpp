/*
 * Sells a part of the level by draining the player's money while the player stands in the touch
 * zone. Entering raises the player flag and starts the Drain coroutine, which pays step by step
 * through PointsFactory::BuyPoint and Buy; leaving lowers the flag, and Drain stops at its next
 * test of it. CompleteBuy lowers the same flag, swaps the scenery and reveals the next zones. The
 * flag is shared through PlayerView, so it is written with SetPlayerFlag and read with PlayerFlag.
 */
#include "game/points/NewAreaPoint.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointLayers.h"
#include "game/points/PointsFactory.h"
#include "game/units/PlayerView.h"

namespace game {

void NewAreaPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _points = c.Resolve<PointsFactory>();
    _flags = c.Resolve<GameFlags>();
    _routines = c.Resolve<engine::RoutineRunner>();
    _player = c.Resolve<PlayerView>();
}

void NewAreaPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Enum("_areaPointType", _areaPointType);
    f("_deactivateWhenBuy", _deactivateWhenBuy);
    f("_activateWhenBuy", _activateWhenBuy);
    f.Ref("_buyAnimation", _buyAnimation);
    f.Ref("_interactiveView", _interactiveView);
    f.Ref("_storage", _storage);
    f.Ref("_particle", _particle);
    f.Ref("_NextinteractiveView", _NextinteractiveView);
    f.Ref("_doorCollider", _doorCollider);
    f("_revealedAtStart", _revealedAtStart);
}

void NewAreaPoint::SetConfig(const BasePointConfig* config) {
    if (_storage) _storage->RestoreLayout();
    if (_interactiveView) {
        _enter = _interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) { OnZoneEnter(c); });
        _exit = _interactiveView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) { OnZoneExit(c); });
        // Both handlers are in place before the zone may show. A hidden zone waits for another
        // area's CompleteBuy to switch it on through ShowNextPoint.
        _interactiveView->Owner()->SetActive(_revealedAtStart);
    }
    // The door collider stays off until CompleteBuy turns it on.
    EnableCollider(false);
    if (_progresses && _balance) {
        const float wait = _balance->DefaultBalance().TimeBeforeSpend;
        _spendMoneyProgress = &_progresses->Timer(this, GameParamType::TimeBeforeSpend, wait);
        _spendMoneyProgress->SetTarget(wait);
        _spendMoneyProgress->Pause();
    }
    BasePointView::SetConfig(config);
    Block();
    SetText();
}

// The look of an unsold area, the exact reverse of the swap in CompleteBuy; a station configured
// again after a restart is put back to it here.
void NewAreaPoint::Block() {
    if (_deactivateWhenBuy) _deactivateWhenBuy->SetActive(true);
    if (_activateWhenBuy) _activateWhenBuy->SetActive(false);
}

void NewAreaPoint::EnableCollider(bool flag) {
    if (_doorCollider) _doorCollider->SetEnabled(flag);
}

void NewAreaPoint::SetText() {
    if (_interactiveView) _interactiveView->SetText(GetPriceText(_level, true));
}

void NewAreaPoint::UpdateText() { SetText(); }
void NewAreaPoint::UpdateInfo() { SetText(); }

void NewAreaPoint::StopSpendMoneyProgress() {
    // Reset and paused together, so the timer goes back to its start and does not run on by
    // itself.
    if (_spendMoneyProgress) _spendMoneyProgress->Reset().Pause();
}

void NewAreaPoint::OnZoneEnter(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    // The flag has to be up before Drain starts: with it down, Drain would pass over every price
    // without a single wait and end.
    SetPlayerFlag(true);
    if (!IsBought() && _routines) _routines->Start(Drain(this), this);
}

void NewAreaPoint::OnZoneExit(engine::Collider& other) {
    if (other.Layer() != layers::Player) return;
    SetPlayerFlag(false);
    StopSpendMoneyProgress();
}

engine::Routine NewAreaPoint::Drain(NewAreaPoint* self) {
    if (!self->_balance || !self->_gameSystem) co_return;
    // Indices are kept, not pointers or references, because Prices may be filled anew while the
    // routine waits. The level is read once, so prices of a later level are left for another
    // visit.
    std::vector<std::size_t> prices;
    for (std::size_t i = 0; i < self->Prices.size(); ++i)
        if (self->Prices[i].Level == self->Level()) prices.push_back(i);
    for (std::size_t index : prices) {
        const BalanceConfig& b = self->_balance->DefaultBalance();
        // Each price begins again at the slow pace.
        float interval = b.CollectDelay;
        while (self->PlayerFlag()) {
            // The pace quickens down to a floor, and the first wait is already shortened: with a
            // delay of 0.2, a factor of 0.5 and a minimum of 0.04, the waits are 0.1, 0.05, then
            // 0.04 from there on.
            interval = std::max(interval * b.DecreaseCollectDelayK, b.MinCollectDelay);
            co_await engine::WaitRealtime(interval);
            if (index >= self->Prices.size()) co_return;  // configured anew meanwhile
            // A copy, since Buy below may change the entry.
            const PointPrice price = self->Prices[index];
            const float remaining = price.Target - price.Current;
            self->_delta = remaining;
            // A rest below SpendMoneyValue is paid one unit at a time: with a value of 10 and 7
            // due, seven steps of 1. Larger steps are cut to whole money.
            const float step =
                remaining >= b.SpendMoneyValue ? static_cast<float>(static_cast<int>(self->SetSpendCurrenValue(remaining)))
                                               : 1.0f;
            // Too little money ends the routine instead of pausing it, so the player must enter
            // the zone again to go on.
            if (!self->_gameSystem->IsEnoughCurrency(GameParamType::Soft, step)) co_return;
            if (remaining <= 0) continue;
            self->_currentValue = step;
            // BuyPoint sends the money on its way to _storage, and Buy credits the price in the
            // same step without waiting for it to land.
            if (self->_points) self->_points->BuyPoint(self, step, self->_storage, price.Type);
            self->Buy(GameParamType::Soft, step);
            self->UpdateText();
        }
    }
}

void NewAreaPoint::SetPlayerFlag(bool flag) {
    // Both copies are written: PlayerInside reports this point's own, while PlayerFlag prefers the
    // player's.
    _playerEnter = flag;
    if (_player) _player->SetIsPlayerEnterFlag(flag);
}

// With a player present the shared flag decides, so another spot that lowers it also stops a Drain
// running here.
bool NewAreaPoint::PlayerFlag() const { return _player ? _player->IsPlayerEnter() : _playerEnter; }

void NewAreaPoint::CompleteBuy(bool byPlayer) {
    // Ends Drain's loop although the player still stands in the zone, without relying on an exit
    // event from the zone that is hidden below.
    SetPlayerFlag(false);
    BasePointView::CompleteBuy(byPlayer);
    if (_deactivateWhenBuy) _deactivateWhenBuy->SetActive(false);
    if (_activateWhenBuy) _activateWhenBuy->SetActive(true);
    EnableCollider(true);
    if (_particle) _particle->Play();
    if (_interactiveView) _interactiveView->Owner()->SetActive(false);
    for (InteractiveView* next : _NextinteractiveView)
        if (next && _points) _points->ShowNextPoint(next);
    if (_areaPointType == AreaPointType::VisitorsRoom && _flags) _flags->Set(GameFlag::VisitorsUnlocked, true);
    SetText();
}

void NewAreaPoint::TearDown() {
    // Events go first so that no new Drain can start; then running ones are stopped, because they
    // hold a raw pointer to this point.
    _enter.Reset();
    _exit.Reset();
    if (_routines) _routines->StopAll(*this);
    if (_progresses) _progresses->RemoveProgresses(this);
    // The timer belongs to the progresses just removed, so the pointer must not outlive them.
    _spendMoneyProgress = nullptr;
    BasePointView::TearDown();
}

}  // namespace game
