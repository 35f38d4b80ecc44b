/*
 * Keeps a pile of money owed to the player and hands it over while the player stands in its zone.
 * PayIn counts a unit and sends a bundle to the pile; the zone's enter and exit events switch
 * PlayerEnter and start one of two paths. For Soft, Collect credits the debt in one sum and queues
 * a MoveOneToPlayer per bundle; for another currency the CollectPremium coroutine moves and
 * credits bundle by bundle. SetConfig hooks up the events and the timer, and TearDown undoes this
 * so that SetConfig can run again.
 */
#include "game/points/MoneyStorePoint.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CollisionListener.h"
#include "game/points/StationPlayer.h"

namespace game {

namespace {
constexpr float CheckInterval = 0.5f;
constexpr float EnterDelay = 0.1f;
// Bind gets the addresses of these two, not their values. As separate objects they have different
// addresses, so a delayed Collect and a delayed MoveOneToPlayer of one store carry different tags.
const char kCollect = 0;
const char kMoveOne = 0;
}  // namespace

void MoneyStorePoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void MoneyStorePoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_storageView", _storageView);
    f("_collisionListener", _collisionListener);
    f.Enum("_collectResurces", _collectResurces);
    f("_maxCount", _maxCount);
}

void MoneyStorePoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    // Without this a second SetConfig would leave two handlers on each zone event.
    Unsubscribe();
    if (_storageView) _storageView->RestoreLayout();
    if (_collisionListener) {
        _subscriptions.push_back(_collisionListener->OnEnter.Subscribe([this](engine::Collider& c) {
            if (!station::IsPlayer(c)) return;
            PlayerEnter = true;
            if (_collectResurces == GameParamType::Soft) {
                // Collect tests PlayerEnter again when it runs, so a player who has left by then
                // collects nothing.
                InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kCollect, [this] { Collect(); }), EnterDelay,
                                          false, this);
            } else if (_routines && !_premium.IsRunning()) {
                // A player who steps out and back during the routine's wait finds it still
                // running, and it carries on; a second one would hand over bundles at double pace.
                _premium = _routines->Start(CollectPremium(this), this);
            }
        }));
        _subscriptions.push_back(_collisionListener->OnExit.Subscribe([this](engine::Collider& c) {
            if (station::IsPlayer(c)) PlayerEnter = false;
        }));
    }
    // Made once and kept until TearDown clears the pointer, so a repeated SetConfig adds no second
    // listener. The timer calls Collect even with nobody here; Collect itself turns that away.
    if (_progresses && !_checkReward) {
        _checkReward = &_progresses->LoopedTimer(this, GameParamType::CheckRewardTimer, CheckInterval);
        _checkReward->Reset();
        _checkReward->CompletedEvent.Listen([this] { Collect(); });
    }
}

void MoneyStorePoint::PayIn(const engine::Vec3& from) {
    // Compared before the increment: with a limit of 30, the 30th unit (29 owed) keeps its bundle
    // and the 31st (30 owed) vanishes.
    const bool vanish = _pendingUnits >= _maxCount;
    // Counted ahead of the checks below, so the unit is owed even when no bundle can be shown.
    ++_pendingUnits;
    if (!_items || !_storageView) return;
    // Spawned into the storage, not dropped loose: a dropped bundle is still flying and
    // would be refused, left on the ground with its collider on.
    CollectableItem* item = _items->SpawnItem(_storageView, _collectResurces);
    if (!item) return;
    item->SetPosition(from);
    _items->MoveItem(ItemBehaviorType::MoveJump, item, _storageView, vanish, 0);
}

void MoneyStorePoint::Collect() {
    if (!PlayerEnter || CollectMoney || !_items || !_storageView) return;
    if (_collectResurces != GameParamType::Soft) return;
    // Set until the sum has been taken, so a Collect entered again from one of the calls below
    // returns at once.
    CollectMoney = true;
    const int n = _items->GetItemCountFromStorage(_storageView, GameParamType::Soft);
    // Bundles waiting for their move still count as stored. With 5 in the pile and 3 scheduled, 2
    // are new, and their delays are 3 and 4 times CollectMoneyDelay, behind those already queued.
    const int toSchedule = n - _scheduledMoves;
    if (n > 0) _items->Vibrate();
    const float delay = _balance ? _balance->DefaultBalance().CollectMoneyDelay : 0.0f;
    for (int i = 0; i < toSchedule; ++i) {
        ++_scheduledMoves;
        InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kMoveOne, [this] { MoveOneToPlayer(); }),
                                  delay * static_cast<float>(_scheduledMoves - 1), false, this);
    }
    // Zeroed before AddCurrency, so whatever that call sets off finds these units no longer owed.
    const int units = _pendingUnits;
    _pendingUnits = 0;
    CollectMoney = false;
    const float softValue = _balance ? _balance->DefaultBalance().SoftValue : 0.0f;
    // The product is cut to whole money once for the batch: 3 units at 2.5 give 7.5, credited as
    // 7.
    const int credit = static_cast<int>(softValue * static_cast<float>(units));
    if (credit > 0 && _gameSystem) _gameSystem->AddCurrency(GameParamType::Soft, static_cast<float>(credit));
}

void MoneyStorePoint::MoveOneToPlayer() {
    // Lowered even when there is no player to receive the bundle, so that a later Collect can
    // schedule it again. PlayerEnter is not asked: the money was credited in Collect.
    if (_scheduledMoves > 0) --_scheduledMoves;
    if (IPlayerStorage* player = _items->Player())
        _items->MoveItemsFromTo(_storageView, player, GameParamType::Soft, 1, true);
}

engine::Routine MoneyStorePoint::CollectPremium(MoneyStorePoint* self) {
    while (self->PlayerEnter) {
        IPlayerStorage* player = self->_items ? self->_items->Player() : nullptr;
        CollectableItem* top =
            player && self->_storageView ? self->_items->GetLastItemFrom(self->_storageView, self->_collectResurces)
                                         : nullptr;
        if (top) {
            top->SetIsMove(false);
            self->_items->MoveItem(ItemBehaviorType::MoveJump, top, player, true, 0);
            if (self->_gameSystem && self->_balance)
                self->_gameSystem->AddCurrency(self->_collectResurces, self->_balance->DefaultBalance().SoftValue);
        }
        // Waits after an empty pass too, so the loop yields and picks up bundles that arrive while
        // the player stays.
        co_await engine::WaitRealtime(self->_balance ? self->_balance->DefaultBalance().CollectMoneyDelay : 0.0f);
    }
}

void MoneyStorePoint::Unsubscribe() {
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
}

void MoneyStorePoint::TearDown() {
    Unsubscribe();
    _premium.Stop();
    InvokeSystem::CancelInvoke(static_cast<IInvoke*>(this), true);
    // Cancelled moves never reach MoveOneToPlayer to lower this count; left over, it would make
    // the next Collect schedule too few.
    _scheduledMoves = 0;
    if (_progresses) _progresses->RemoveProgresses(this);
    _checkReward = nullptr;
    PlayerEnter = CollectMoney = false;
    BasePointView::TearDown();
}

void MoneyStorePoint::DumpState(nlohmann::json& entry) const {
    // The two numbers can differ: after a Soft collect nothing is owed while bundles still wait to
    // fly, and units above _maxCount leave no lasting bundle.
    entry["pending"] = _pendingUnits;
    entry["bundles"] = _items && _storageView ? _items->GetItemCountFromStorage(_storageView, _collectResurces) : 0;
    entry["currency"] = ToString(_collectResurces);  // coins or gems on the pile
}

}  // namespace game
