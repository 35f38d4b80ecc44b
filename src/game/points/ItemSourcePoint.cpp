/*
 * Produces items up to a capacity and gives them to the player and to assistants. An item passes
 * from Produce, through a glide tracked in _gliding, to OnArrived, which puts it on the pile; from
 * there it leaves through TryTakeItem or the wide zone's bulk transfer. _itemCapacity ties this
 * together: Produce raises it, OnItemLeft lowers it, and the production timer stops once it
 * reaches its target. SetConfig builds the parameters, timers, subscriptions and first stock in
 * that order, and Buy starts production after a delay.
 */
#include "game/points/ItemSourcePoint.h"

#include "engine/log/Log.h"
#include "game/units/AIAssistant.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Container.h"
#include "engine/input/Haptics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/InvokeSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"
#include "game/points/StationPlayer.h"

namespace game {

namespace {
// Seconds between Buy and the first run of the production timer.
constexpr float BuyStartDelay = 2.0f;
// Only its address matters: it is the key that Buy passes to Bind along with the station. The
// value is never read.
const char kStartProduction = 0;
}  // namespace

void ItemSourcePoint::Construct(engine::Container& c) {
    BasePointView::Construct(c);
    _items = c.Resolve<CollectableItemsFactory>();
    _params = c.Resolve<GameParamFactory>();
}

void ItemSourcePoint::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f("_spawnStorage", _spawnStorage);
    f("_ItemStorage", _ItemStorage);
    f("_interactiveView", _interactiveView);
    f.Enum("_spawnItemType", _spawnItemType);
    f("_itemSpawnPoint", _itemSpawnPoint);
    f("_endPoint", _endPoint);
    f("_collisionListener", _collisionListener);
    f("_outline", _outline);
    f("_aiPoint", _aiPoint);
    f("_spawnPoint", _spawnPoint);
}

// The order of steps matters. CreateTimers reads the values CreateParams stores, the zone handlers
// use the timers without checking them, and FillToCapacity reads the counter's target.
void ItemSourcePoint::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    // A second configuration (a restarted level) starts from nothing.
    Unsubscribe();
    if (_progresses) _progresses->RemoveProgresses(this);
    _itemCapacity = _progressTake = _progressSpawnItem = nullptr;
    const PointLevelConfig* entry = Config() ? Config()->FindLevel(_level) : nullptr;
    // The handlers below use _items and _ItemStorage unchecked, so nothing may be subscribed when
    // either is absent.
    if (!entry || !_progresses || !_items || !_ItemStorage) return;

    CreateParams(*entry);
    ForceBuy();
    CreateTimers();
    ListenToZones();
    if (_spawnStorage) _spawnStorage->RestoreLayout();
    _ItemStorage->RestoreLayout();
    FillToCapacity();
}

void ItemSourcePoint::CreateParams(const PointLevelConfig& entry) {
    if (!_params) return;
    // Cleared first, so that a second configuration replaces the old values instead of adding to
    // them.
    _params->RemoveParams(this);
    for (const ParamConfig& p : entry.Params) _params->CreateParam(this, p.ParamType, p.BaseValue, false);
}

void ItemSourcePoint::CreateTimers() {
    // Gives 0 when there is no parameter factory; the capacity is then 0 and FillToCapacity makes
    // nothing.
    auto param = [this](GameParamType t) { return _params ? _params->GetParamValue(this, t) : 0.0f; };
    _progressTake = &_progresses->Timer(this, GameParamType::TakeItemTimer, param(GameParamType::TakeItemTimer));
    _progressTake->Reset();
    // Pause comes after Reset so that the timer waits at its start. The player's entry sets this
    // one going, and StartProduction the other.
    _progressTake->Pause();
    _progressTake->CompletedEvent.Listen([this] { OnTakeTimer(); });

    _progressSpawnItem = &_progresses->LoopedTimer(this, GameParamType::Timer, param(GameParamType::Timer));
    _progressSpawnItem->Reset();
    _progressSpawnItem->Pause();
    _progressSpawnItem->CompletedEvent.Listen([this] { OnProduceTimer(); });

    // A counter: never ticked.
    _itemCapacity = &_progresses->Counter(this, GameParamType::ItemCapacity, param(GameParamType::ItemCapacity));
    _itemCapacity->SetTarget(param(GameParamType::ItemCapacity));
}

void ItemSourcePoint::ListenToZones() {
    if (_interactiveView) {
        _subscriptions.push_back(_interactiveView->OnTriggerEnterAction.Subscribe([this](engine::Collider& c) {
            if (!station::IsPlayer(c)) return;
            IPlayerStorage* player = _items->Player();
            // A player who walks in full is not marked as inside, so making room while standing
            // there starts nothing; it has to leave and enter again.
            if (!player || player->ItemIsFull()) return;
            _playerEnter = true;
            engine::Haptics::LightImpact();
            _progressTake->Play();
        }));
        _subscriptions.push_back(_interactiveView->OnTriggerExitAction.Subscribe([this](engine::Collider& c) {
            // Only the mark is cleared. The timer runs on, and OnTakeTimer ignores its completion
            // if the player is still away.
            if (station::IsPlayer(c)) _playerEnter = false;
        }));
    }
    if (_collisionListener) {
        _subscriptions.push_back(_collisionListener->OnEnter.Subscribe([this](engine::Collider& c) {
            if (!station::IsPlayer(c)) return;
            if (_outline) _outline->Play("Increase");
            engine::Haptics::LightImpact();
            IPlayerStorage* player = _items->Player();
            // Free room counts the goods the player carries, as being full does; money never
            // takes room. A room of 0 would mean "no limit" to the transfer, but a player
            // with no room is full and the transfer then moves nothing.
            const int capacity = station::PlayerCapacity(_params, player);
            const int goods = player ? _items->CountParentGoods(player) : 0;
            // With a capacity of 8 and 5 goods carried, the room is 3; with 9 carried, max gives 0
            // instead of -1. A negative capacity also becomes 0, the transfer's "no limit", just
            // as TryTakeItem skips its own limit for a negative capacity.
            const int room = capacity < 0 ? 0 : std::max(capacity - goods, 0);
            _items->LateMoveItemsToPlayerFromPoint(_ItemStorage, GameParamType::Box, room);
        }));
        _subscriptions.push_back(_collisionListener->OnExit.Subscribe([this](engine::Collider& c) {
            if (station::IsPlayer(c) && _outline) _outline->Play("Decrease");
        }));
    }
    // Listens to the start of a transfer, not its end, so stock falls and production can resume
    // while the item is still in the air.
    _subscriptions.push_back(_items->OnStartTransactionFromTo.Subscribe(
        [this](CollectableItem* item, IStorage* from, IStorage* to) { OnItemLeft(item, from, to); }));
}

void ItemSourcePoint::FillToCapacity() {
    // The station starts full; the goods are placed at once rather than gliding in.
    const int capacity = static_cast<int>(_itemCapacity->TargetValue());
    for (int i = 0; i < capacity; ++i) {
        Produce();
        // Produce appends to _gliding, so the last entry is the item just made. The empty check
        // covers a spawn that gave nothing. The item still joins the pile through OnArrived.
        if (!_gliding.empty() && _endPoint) _gliding.back().first->SetPosition(_endPoint->Position());
    }
}

void ItemSourcePoint::Produce() {
    CollectableItem* item = _items->SpawnItem(_spawnStorage, _spawnItemType);
    if (!item) return;
    if (_itemSpawnPoint) item->SetPosition(_itemSpawnPoint->Position());
    item->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    // Subscribed before MoveTo, so that a stop raised during that call, as may happen when the
    // item is already at its goal, is not missed.
    _gliding.emplace_back(item, item->OnStop.Subscribe([this](CollectableItem* i) { OnArrived(i); }));
    item->MoveTo(_endPoint ? _endPoint->Position() : item->GetTransform().Position());
    // Counted on creation rather than on arrival, so gliding items use up capacity. With a target
    // of 5, four on the pile and one gliding already stop production.
    _itemCapacity->Change(1, false);
}

void ItemSourcePoint::OnProduceTimer() {
    if (!_itemCapacity) return;
    // When full, the timer is rewound and paused rather than left cycling; OnItemLeft sets it
    // going again once an item leaves.
    if (_itemCapacity->CurrentValue() >= _itemCapacity->TargetValue()) {
        _progressSpawnItem->Reset();
        _progressSpawnItem->Pause();
        return;
    }
    Produce();
    _progressSpawnItem->Reset();
}

void ItemSourcePoint::OnArrived(CollectableItem* item) {
    auto it = std::find_if(_gliding.begin(), _gliding.end(), [item](const auto& g) { return g.first == item; });
    if (it == _gliding.end()) return;
    // The item will stop again after later moves, so this subscription has to end here. Erasing
    // the entry alone is not relied on, as Unsubscribe does for _gliding too.
    it->second.Unsubscribe();
    _gliding.erase(it);
    // The item belongs to the pile before its slot is computed, so it counts itself.
    item->SetItemParent(_ItemStorage);
    _items->MoveItem(ItemBehaviorType::MoveJump, item, _ItemStorage, false, 0);
}

void ItemSourcePoint::OnTakeTimer() {
    if (!_playerEnter) return;  // completed after leaving: stays completed until re-entry
    IPlayerStorage* player = _items->Player();
    // The result is not needed: while the pile is empty, a player with room who stays inside keeps
    // the timer cycling and gets the next item that comes to rest.
    TryTakeItem(player);
    if (_playerEnter && player && !player->ItemIsFull()) {
        _progressTake->Reset();
    } else {
        _progressTake->Reset();
        _progressTake->Pause();
    }
}

// Only the player is held to a capacity here, counted in items of the pile's kind; other holders
// must be checked by the caller, as GiveToAssistant does.
bool ItemSourcePoint::TryTakeItem(IStorage* holder) {
    if (!holder || !_itemCapacity) return false;
    const GameParamType kind = _ItemStorage->ParamType();
    if (holder == _items->Player()) {
        const int capacity = station::PlayerCapacity(_params, _items->Player());
        if (capacity >= 0 && _items->GetItemCountFromStorage(holder, kind) >= capacity) return false;
    }
    const std::vector<CollectableItem*> pile = _items->GetItemFromParent(_ItemStorage, kind);
    // Searches from the end of the list and skips items still moving. If the last of four is still
    // hopping onto the pile, the third is taken; if all are moving, nothing is sent and the result
    // is false.
    auto it = std::find_if(pile.rbegin(), pile.rend(), [](const CollectableItem* i) { return !i->Move(); });
    if (it == pile.rend()) return false;
    _items->MoveItem(ItemBehaviorType::MoveJump, *it, holder, false, 0);
    return true;
}

void ItemSourcePoint::OnAssistantComing(AIAssistant& assistant) { _aiAssistants.push_back(&assistant); }

void ItemSourcePoint::OnAssistantCame(AIAssistant& assistant) {
    // An assistant announced by OnAssistantComing is already listed, so it is removed before being
    // added again. This keeps one entry and one subscription for each.
    ForgetAssistant(&assistant);
    _aiAssistants.push_back(&assistant);
    _collecting.emplace_back(&assistant, assistant.OnCollectEnd.Subscribe([this](AIAssistant* a) { GiveToAssistant(a); }));
    if (_aiPoint) assistant.SetRotation(_aiPoint->LocalRotation());
}

void ItemSourcePoint::OnAssistantLiving(AIAssistant&) { engine::Log::Info("Living from    {0}", Owner()->Name()); }

void ItemSourcePoint::ForgetAssistant(AIAssistant* assistant) {
    _aiAssistants.erase(std::remove(_aiAssistants.begin(), _aiAssistants.end(), assistant), _aiAssistants.end());
    for (auto it = _collecting.begin(); it != _collecting.end(); ++it)
        if (it->first == assistant) {
            // Erasing invalidates the iterator, hence the return. One match is enough, because
            // OnAssistantCame clears the old entry before adding a new one. Dropping the scoped
            // subscription also ends the OnCollectEnd callback.
            _collecting.erase(it);
            return;
        }
}

// Runs when the assistant finishes collecting. Whatever the outcome, it is forgotten before being
// sent on, so one visit gives one attempt; after a refusal it has to come again. An assistant
// without hands fails in TryTakeItem, which rejects a null holder.
void ItemSourcePoint::GiveToAssistant(AIAssistant* assistant) {
    PointStorageView* hands = assistant->StorageView();
    // One item at a time: hands that already hold one are refused.
    const bool holding = hands && _items && !_items->GetParentItems(hands).empty();
    if (holding || !TryTakeItem(hands)) {
        ForgetAssistant(assistant);
        assistant->GoToWaitingPoint();
        return;
    }
    ForgetAssistant(assistant);
    // Only an assistant with a parameter type set carries its item to a table; with None it goes
    // to the waiting point, item in hand.
    if (assistant->GetParamType() != GameParamType::None)
        assistant->GoToTable(this);
    else
        assistant->GoToWaitingPoint();
}

void ItemSourcePoint::OnItemLeft(CollectableItem*, IStorage* from, IStorage* to) {
    // A move that ends on the pile is no departure and must not lower the stock.
    if (from != _ItemStorage || to == _ItemStorage || !_itemCapacity) return;
    _itemCapacity->Change(-1, false);
    // The stock falls in any case, but the timer restarts only for a bought, active station, so a
    // blocked one stays idle. An armful of 3 from a full pile of 5 comes through here three times
    // and leaves the counter at 2.
    if (_itemCapacity->CurrentValue() < _itemCapacity->TargetValue() && IsBought() && Owner()->ActiveInHierarchy())
        _progressSpawnItem->Reset();
}

void ItemSourcePoint::StartProduction() {
    // The delayed call can find no timer if the station had no usable configuration.
    if (_progressSpawnItem) _progressSpawnItem->Play();
}

void ItemSourcePoint::Buy() {
    ForceBuy();
    Owner()->SetActive(true);
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kStartProduction, [this] { StartProduction(); }),
                              BuyStartDelay, false, this);
}

void ItemSourcePoint::Restore() { Buy(); }

void ItemSourcePoint::Block() {
    if (_progressSpawnItem) _progressSpawnItem->Pause();
    Owner()->SetActive(false);
}

engine::Vec3 ItemSourcePoint::GetPosition() const {
    return _aiPoint ? _aiPoint->Position() : GetTransform().Position();
}

int ItemSourcePoint::Stock() const { return _itemCapacity ? static_cast<int>(_itemCapacity->CurrentValue()) : 0; }
int ItemSourcePoint::StockTarget() const {
    return _itemCapacity ? static_cast<int>(_itemCapacity->TargetValue()) : 0;
}

// The plain subscriptions have to be ended one by one, while those in _collecting are scoped and
// end with clear(). Items in mid-glide are not destroyed here, but they no longer reach OnArrived.
void ItemSourcePoint::Unsubscribe() {
    for (engine::Subscription& s : _subscriptions) s.Unsubscribe();
    _subscriptions.clear();
    for (auto& g : _gliding) g.second.Unsubscribe();
    _gliding.clear();
    _collecting.clear();
    _aiAssistants.clear();
}

void ItemSourcePoint::TearDown() {
    Unsubscribe();
    // The pending start is cancelled before the timers go. The cast names the IInvoke base, one of
    // several this class has.
    InvokeSystem::CancelInvoke(static_cast<IInvoke*>(this), true);
    if (_progresses) _progresses->RemoveProgresses(this);
    if (_params) _params->RemoveParams(this);
    _itemCapacity = _progressTake = _progressSpawnItem = nullptr;
    _playerEnter = false;
    BasePointView::TearDown();
}

void ItemSourcePoint::DumpState(nlohmann::json& entry) const {
    entry["stock"] = Stock();
    entry["stock_target"] = StockTarget();
}

}  // namespace game
