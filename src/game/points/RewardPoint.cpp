/*
 * Takes the player's soft money in steps until the machine is bought, then turns time into a
 * reward to collect. SetConfig builds the parameters, timers and zone listeners; entering the
 * purchase zone sets _buying and, after a delay, starts Drain, which calls PayStep until the flag
 * drops, the purchase is complete or a step cannot be paid. CompleteBuy opens the pickup zone and
 * starts the looped timer that feeds Accumulate, and Pickup empties the count. Timers and
 * parameters are registered under this object and removed by owner.
 */
#include "game/points/RewardPoint.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/PointsFactory.h"
#include "game/points/StationPlayer.h"

namespace game {

namespace {
constexpr float DrainStartDelay = 0.5f;
constexpr float LooseBundles = 10.0f;
const char kDrain = 0;

// Gives the shortest fixed notation, so 3.0 becomes "3" and 2.5 becomes "2.5"; a failed conversion
// gives "0".
std::string PlainNumber(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
}  // namespace

void RewardPoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _params = c.Resolve<GameParamFactory>();
    _points = c.Resolve<PointsFactory>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void RewardPoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_spawnStorage", _spawnStorage);
    f("_interactiveView", _interactiveView);
    f("_buyInteractive", _buyInteractive);
    f("_body", _body);
    f.Enum("_spawnItemType", _spawnItemType);
    f("_pbOffset", _pbOffset);
    f("_showBuyZone", _showBuyZone);
}

void RewardPoint::SetConfig(const BasePointConfig* config) {
    // What an earlier configuration set up is dropped before the entry is looked up, so a level
    // without one leaves no old listeners, timers or reward behind.
    Unsubscribe();
    _drain.Stop();
    _buying = false;
    if (_progresses) _progresses->RemoveProgresses(this);
    _rewardTime = _spendMoneyProgress = nullptr;
    _currentReward = 0;
    const int gameLevel = _gameSystem ? _gameSystem->Level() : 0;
    const BasePointConfig* chosen = _overrideConfig ? &_localConfig : config;
    const PointLevelConfig* entry = chosen ? chosen->FindLevel(gameLevel) : nullptr;
    if (!entry || !_progresses) return;

    BasePointView::SetConfig(config);
    // CreateTimers reads RewardTime back from the parameters created here, so they must exist
    // first.
    CreateParams(*entry);
    CreateTimers(gameLevel);
    ListenToZones();
    if (_spawnStorage) _spawnStorage->RestoreLayout();
    if (_body) _body->SetActive(false);
    if (_interactiveView) _interactiveView->Owner()->SetActive(false);
    UpdateInfo();
}

void RewardPoint::CreateParams(const PointLevelConfig& entry) {
    if (!_params) return;
    _params->RemoveParams(this);
    for (const ParamConfig& p : entry.Params) _params->CreateParam(this, p.ParamType, p.BaseValue, false);
}

void RewardPoint::CreateTimers(int gameLevel) {
    const float rewardTime = _params ? _params->GetParamValue(this, GameParamType::RewardTime) : 0.0f;
    // Each completed loop adds one unit; the timer stays paused until CompleteBuy plays it, so
    // nothing accumulates before the purchase.
    _rewardTime = &_progresses->LoopedTimer(this, GameParamType::RewardTime, rewardTime);
    _rewardTime->Reset();
    _rewardTime->Pause();
    _rewardTime->CompletedEvent.Listen([this] { Accumulate(); });
    _rewardCount = Config() ? Config()->GetParam(gameLevel, GameParamType::RewardCount).BaseValue : 0.0f;
    const float beforeSpend = _balance ? _balance->DefaultBalance().TimeBeforeSpend : 0.0f;
    _spendMoneyProgress = &_progresses->Timer(this, GameParamType::TimeBeforeSpend, beforeSpend);
    _spendMoneyProgress->Pause();
}

void RewardPoint::ListenToZones() {
    if (_buyInteractive) {
        _subscriptions.push_back(_buyInteractive->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
            if (!station::IsPlayer(c) || IsBought()) return;
            _buying = true;
            // A player who has left by the end of this half second has cleared _buying, and
            // StartDrain then does nothing, so merely crossing the zone costs no money.
            InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kDrain, [this] { StartDrain(); }), DrainStartDelay,
                                      false, this);
        }));
        _subscriptions.push_back(_buyInteractive->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
            if (!station::IsPlayer(c)) return;
            // The routine is not stopped here: it sees the flag at its next check and ends without
            // another payment.
            _buying = false;
            if (_spendMoneyProgress) {
                _spendMoneyProgress->Reset();
                _spendMoneyProgress->Pause();
            }
        }));
        _buyInteractive->Owner()->SetActive(_showBuyZone);
    }
    if (_interactiveView) {
        _subscriptions.push_back(_interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
            if (station::IsPlayer(c)) Pickup();
        }));
    }
}

void RewardPoint::UpdateInfo() {
    if (_buyInteractive) _buyInteractive->SetText(GetPriceText(_level));
}

void RewardPoint::UpdateText() {
    if (_interactiveView)
        _interactiveView->SetText(engine::Format("{0} / ", PlainNumber(_currentReward)) + PlainNumber(_rewardCount));
}

void RewardPoint::StartDrain() {
    if (_buying && _routines && !_drain.IsRunning()) _drain = _routines->Start(Drain(this), this);
}

engine::Routine RewardPoint::Drain(RewardPoint* self) {
    const BalanceConfig* b = self->_balance ? &self->_balance->DefaultBalance() : nullptr;
    float interval = b ? b->CollectDelay : 0.0f;
    while (self->_buying && !self->IsBought()) {
        // The first payment comes before any wait, and the delay shrinks each round down to the
        // floor: with a delay of 0.2 s, a factor of 0.5 and a floor of 0.06 s, the waits are 0.1,
        // 0.06 and 0.06 s.
        if (b) interval = std::max(interval * b->DecreaseCollectDelayK, b->MinCollectDelay);
        if (!self->PayStep()) break;
        co_await engine::WaitRealtime(interval);
    }
}

bool RewardPoint::PayStep() {
    float remaining = 0;
    // Unfinished soft prices of the current level are added up: targets of 100 and 50 with 30 and
    // 0 paid leave 120.
    for (const PointPrice& p : Prices)
        if (p.Level == _level && p.Type == GameParamType::Soft && !p.IsCompleted) remaining += p.Target - p.Current;
    if (remaining <= 0 || !_gameSystem) return false;
    // A step of 7.8 is paid as 7, and one below 1 truncates to 0 and ends the payment. Once less
    // than _spendMoneyValue is owed, the rest goes one unit at a time.
    const float step = remaining >= _spendMoneyValue ? static_cast<float>(static_cast<int>(SetSpendCurrenValue(remaining)))
                                                     : 1.0f;
    if (step <= 0 || !_gameSystem->IsEnoughCurrency(GameParamType::Soft, step)) return false;
    if (_points) _points->BuyPoint(this, step, _spawnStorage, GameParamType::Soft);
    Buy(GameParamType::Soft, step);
    UpdateInfo();
    return true;
}

void RewardPoint::CompleteBuy(bool byPlayer) {
    _buying = false;
    if (_buyInteractive) {
        _buyInteractive->Hide();
        _buyInteractive->HidePointImage();
    }
    if (_interactiveView) {
        _interactiveView->Owner()->SetActive(true);
        _interactiveView->PlayVfx();
    }
    if (_body) _body->SetActive(true);
    if (_rewardTime) _rewardTime->Play();
    UpdateText();
    BasePointView::CompleteBuy(byPlayer);
}

void RewardPoint::Accumulate() {
    // With a cap of 3 the periods give 1, 2 and 3, and the fourth only pauses the timer. The test
    // is exact and the count rises by one from zero, so the cap must be a whole number.
    if (_currentReward != _rewardCount) {
        _currentReward += 1;
        UpdateText();
    } else {
        _rewardTime->Reset();
        _rewardTime->Pause();
    }
}

void RewardPoint::Pickup() {
    if (_currentReward <= 0 || !_items) return;
    // A reward of 25 drops 10 bundles and credits 15 at once; a reward of exactly 10 is dropped
    // whole.
    if (_currentReward > LooseBundles) {
        _items->SpawnItems(_spawnStorage, GameParamType::Soft, LooseBundles, ItemBehaviorType::Jump);
        if (_gameSystem) _gameSystem->AddCurrency(GameParamType::Soft, _currentReward - LooseBundles);
    } else {
        _items->SpawnItems(_spawnStorage, GameParamType::Soft, _currentReward, ItemBehaviorType::Jump);
    }
    _currentReward = 0;
    UpdateText();
    // Only a timer that stopped at the cap needs starting again; one still running keeps its
    // part-finished period.
    if (_rewardTime && _rewardTime->IsPaused()) _rewardTime->Play();
}

void RewardPoint::Unsubscribe() {
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
}

void RewardPoint::TearDown() {
    Unsubscribe();
    _drain.Stop();
    _buying = false;
    // A StartDrain still waiting out its delay must not run after the station is torn down.
    InvokeSystem::CancelInvoke(static_cast<IInvoke*>(this), true);
    if (_progresses) _progresses->RemoveProgresses(this);
    if (_params) _params->RemoveParams(this);
    _rewardTime = _spendMoneyProgress = nullptr;
    BasePointView::TearDown();
}

void RewardPoint::DumpState(nlohmann::json& entry) const {
    entry["reward"] = _currentReward;
    entry["reward_count"] = _rewardCount;
}

}  // namespace game
