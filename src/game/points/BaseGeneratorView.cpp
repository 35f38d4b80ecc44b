/*
 * Produces items on a looped timer into a stack and passes them, one per finished take timer, to a
 * player standing in the collect zone. SetConfig drops the previous setup, then builds params,
 * timers and zone listeners; Play starts the production timer after a delay. From there the
 * completion events drive TryProduce and OnTakeTimer, with the capacity counter as the shared
 * record of stock. The progress pointers are null while no level entry is set up, which is how
 * TryProduce and TryTakeItem know to do nothing.
 */
#include "game/points/BaseGeneratorView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/InteractiveView.h"
#include "game/points/StationPlayer.h"
#include "game/ui/ProgressBarView.h"
#include "game/ui/UIFactory.h"

namespace game {

namespace {
// Only the address is used, as the key of the delayed start in Play.
const char kStartProduction = 0;
}  // namespace

void BaseGeneratorView::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _params = c.Resolve<GameParamFactory>();
    _levels = c.Resolve<LevelSystem>();
    _ui = c.Resolve<UIFactory>();
}

void BaseGeneratorView::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_spawnStorage", _spawnStorage);
    f("_collectView", _collectView);
    f.Enum("_spawnItemType", _spawnItemType);
    f("_pbOffset", _pbOffset);
}

void BaseGeneratorView::SetConfig(const BasePointConfig* config) {
    Unsubscribe();
    if (_progresses) _progresses->RemoveProgresses(this);
    // These point at progresses that were just removed, so they are cleared before any path can
    // return.
    _spawnItemDelay = _capacity = _progressTake = nullptr;
    _progressBar = nullptr;
    if (_levels) {
        // Unconfigured, the generator ignores the level starting.
        _levelSubscriptions.push_back(_levels->OnPlayLevel.Subscribe([this] {
            if (_spawnItemDelay) TryProduce();
        }));
    }
    // Keyed by the game's level, not the station's.
    const int gameLevel = _gameSystem ? _gameSystem->Level() : 0;
    const BasePointConfig* chosen = _overrideConfig ? &_localConfig : config;
    const PointLevelConfig* entry = chosen ? chosen->FindLevel(gameLevel) : nullptr;
    // Leaving here keeps the progress pointers null: the generator stays idle and reports a stock
    // of 0.
    if (!entry || !_progresses || !_items || !_spawnStorage) return;

    BasePointView::SetConfig(config);
    // Params come before timers, since CreateTimers reads its durations and the capacity from
    // them.
    CreateParams(*entry);
    CreateTimers();
    ListenToCollectZone();
    _spawnStorage->RestoreLayout();
}

void BaseGeneratorView::CreateParams(const PointLevelConfig& entry) {
    if (!_params) return;
    _params->RemoveParams(this);
    for (const ParamConfig& p : entry.Params) _params->CreateParam(this, p.ParamType, p.BaseValue, false);
}

void BaseGeneratorView::CreateTimers() {
    auto param = [this](GameParamType t) { return _params ? _params->GetParamValue(this, t) : 0.0f; };
    _spawnItemDelay = &_progresses->LoopedTimer(this, GameParamType::Timer, param(GameParamType::Timer));
    // The production timer waits paused until the delayed call from Play starts it.
    _spawnItemDelay->Reset();
    _spawnItemDelay->Pause();
    _spawnItemDelay->CompletedEvent.Listen([this] { TryProduce(); });

    _capacity = &_progresses->Counter(this, GameParamType::Capacity, param(GameParamType::Capacity));
    _capacity->SetTarget(param(GameParamType::Capacity));

    const float takeTime = _balance ? _balance->DefaultBalance().PrisonerTakeTime : 0.0f;
    _progressTake = &_progresses->Timer(this, GameParamType::TakePrisonerTimer, takeTime);
    _progressTake->Reset();
    _progressTake->Pause();
    _progressTake->CompletedEvent.Listen([this] { OnTakeTimer(); });
    _progressTake->PlayEvent.Listen([this] { ShowBar(); });
}

void BaseGeneratorView::ListenToCollectZone() {
    if (!_collectView) return;
    _subscriptions.push_back(_collectView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
        if (!station::IsPlayer(c)) return;
        IPlayerStorage* player = _items->Player();
        // A player who arrives full is not counted as present, so production is not held back and
        // no take timer runs.
        if (!player || player->ItemIsFull()) return;
        _playerEnter = true;
        _progressTake->Play();
    }));
    _subscriptions.push_back(_collectView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
        if (!station::IsPlayer(c)) return;
        _playerEnter = false;
        // Leaving early discards the partial progress; the next visit starts the take from zero.
        _progressTake->Reset();
        _progressTake->Pause();
        HideBar();
    }));
}

void BaseGeneratorView::Play() {
    const float delay = _balance ? _balance->DefaultBalance().SpawnResourceDelay : 0.0f;
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kStartProduction,
                                                   [this] {
                                                       // The pointer is checked when the delay ends,
                                                       // because a new SetConfig may have cleared it in the
                                                       // meantime.
                                                       if (_spawnItemDelay) _spawnItemDelay->Play();
                                                   }),
                              delay, false, this);
    BasePointView::Play();
}

void BaseGeneratorView::TryProduce() {
    if (!_capacity) return;
    const float stock = _capacity->CurrentValue();
    // Production stops at the target, and also while a present player still has stock to collect.
    // With a target of 3 and a stock of 2, an item is made if nobody is there and none if the
    // player is; at stock 0 one is made either way.
    if ((_playerEnter && stock > 0) || stock >= _capacity->TargetValue()) return;
    CollectableItem* item = _items->SpawnItem(_spawnStorage, _spawnItemType);
    if (!item) return;
    // The item already belongs to the stack, so the first one rests one item height up.
    const engine::Vec3 slot = _items->GetPosition(item, _spawnStorage, ItemStorageType::Tower);
    item->SetLocalPosition(slot);
    // The item is placed without a flight, so its future position is set by hand; TopItem compares
    // that value, not the current position.
    item->SetFuturePosition(slot);
    item->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    _capacity->Change(1, false);
    SpawnItem.Raise();
}

CollectableItem* BaseGeneratorView::TopItem() const {
    CollectableItem* top = nullptr;
    // The search uses the store's ParamType while production uses _spawnItemType, so the two must
    // agree for produced items to be found. With future heights of 0.5, 1.0 and 1.5, the item at
    // 1.5 is returned; one at height 0 is passed over.
    for (CollectableItem* i : _items->GetItemFromParent(_spawnStorage, _spawnStorage->ParamType()))
        if (i->FuturePosition().y > 0 && (!top || i->FuturePosition().y > top->FuturePosition().y)) top = i;
    return top;
}

void BaseGeneratorView::HandTopTo(IStorage* holder) {
    CollectableItem* top = TopItem();
    if (!top) return;
    _items->MoveItem(ItemBehaviorType::MoveJump, top, holder, false, 0);
    // The counter drops only after an item was found and moved, matching the +1 in TryProduce, so
    // it follows the stack.
    _capacity->Change(-1, false);
}

// Hands over at most one item per finished timer, then either restarts the timer for the next one
// or stops it.
void BaseGeneratorView::OnTakeTimer() {
    if (!_playerEnter) return;
    IPlayerStorage* player = _items->Player();
    if (!player) return;
    const int capacity = station::PlayerCapacity(_params, player);
    // A negative capacity means no limit. With a capacity of 5, a player holding 4 of this kind
    // gets one more and a player holding 5 gets none.
    if (capacity < 0 || _items->GetItemCountFromStorage(player, _spawnStorage->ParamType()) < capacity)
        HandTopTo(player);
    // Fullness is asked after the hand-over, so the item just given can end the run.
    if (_playerEnter && !player->ItemIsFull()) {
        _progressTake->Reset();
    } else {
        _progressTake->Reset();
        _progressTake->Pause();
        HideBar();
    }
}

bool BaseGeneratorView::TryTakeItem(IStorage* holder) {
    // HandTopTo does not report whether it moved anything, so the stack is checked first; true
    // then means one item left. Neither the take timer nor the holder's capacity plays a part
    // here.
    if (!holder || !_capacity || !TopItem()) return false;
    HandTopTo(holder);
    return true;
}

void BaseGeneratorView::ShowBar() {
    if (!_ui || !_progressTake) return;
    const engine::Vec3 at = GetTransform().Position() + _pbOffset;
    // The bar is created on the first take and reused until the timers are removed.
    if (!_progressBar) _progressBar = _ui->SpawnProgressBar(at, _progressTake, true);
    if (!_progressBar) return;
    _progressBar->UpdatePosition(at);
    _progressBar->UpdateProgress();
}

void BaseGeneratorView::HideBar() {
    // The bar is set to zero but kept, ready for the next ShowBar.
    if (_progressBar) _progressBar->UpdateProgress(0.0f);
}

int BaseGeneratorView::Stock() const { return _capacity ? static_cast<int>(_capacity->CurrentValue()) : 0; }
int BaseGeneratorView::StockTarget() const { return _capacity ? static_cast<int>(_capacity->TargetValue()) : 0; }

void BaseGeneratorView::Unsubscribe() {
    for (engine::Subscription& s : _levelSubscriptions) s.Unsubscribe();
    _levelSubscriptions.clear();
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
}

void BaseGeneratorView::TearDown() {
    // Events and the pending start are cut off first, so neither can reach the timers and params
    // removed below.
    Unsubscribe();
    InvokeSystem::CancelInvoke(static_cast<IInvoke*>(this), true);
    // The bar goes back to the UI factory with its timer.
    if (_progresses) _progresses->RemoveProgresses(this);
    if (_params) _params->RemoveParams(this);
    _spawnItemDelay = _capacity = _progressTake = nullptr;
    _progressBar = nullptr;
    _playerEnter = false;
    BasePointView::TearDown();
}

void BaseGeneratorView::DumpState(nlohmann::json& entry) const {
    entry["stock"] = Stock();
    entry["stock_target"] = StockTarget();
}

}  // namespace game
