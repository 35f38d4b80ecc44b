/*
 * Runs the life of pooled items through two lists: _items, which ticks, counts and slot
 * computation read, and _detached, for drops still falling and items fading out. MoveItem picks
 * the slot, rehangs the item, starts its motion and watches OnMoved; the landing arrives in
 * OnItemMoved, which may give the item back to the pool and then raises the end event. A touch
 * enters through OnCollected and ends in MoveItem for goods or CollectMoney for money.
 * Subscriptions sit in _hooks by item, and RemoveItem drops them before the pool gets the item.
 * Construct has to precede Init, which does nothing without a level system.
 */
#include "game/items/CollectableItemsFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/StableSort.h"
#include "engine/pool/ScenePools.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/IPlayerStorage.h"
#include "game/items/PointStorageView.h"

namespace game {

using engine::Vec3;

namespace {

// None acts as a wildcard for the kind. A null parent is compared like any other, so it matches
// the items that hang on no holder.
bool Matches(const CollectableItem* item, const IStorage* parent, GameParamType type) {
    return item->Parent() == parent && (type == GameParamType::None || item->Type() == type);
}

// World height, so an item in flight is compared at the height it has right now, not at that of
// its target slot.
float WorldHeight(const CollectableItem* item) { return item->GetTransform().Position().y; }

// A holder that is a scene component can die (its object destroyed, or back in a pool)
// while a deferred transfer to it waits; the transfer then does nothing.
class StorageRef {
public:
    explicit StorageRef(IStorage* storage) : _storage(storage) {
        // The cast crosses from the storage interface to the component's lifetime. It gives null
        // for a holder that is no such component; that holder is untracked, Get returns it as
        // given, and its owner must keep it alive until the deferred call has run.
        if (auto* life = dynamic_cast<engine::Lifetime*>(storage)) {
            _token = life->Token();
            _tracked = true;
        }
    }
    IStorage* Get() const { return _tracked && _token.Expired() ? nullptr : _storage; }

private:
    IStorage* _storage;
    engine::LifeToken _token;
    bool _tracked = false;
};

// Keys telling the factory's kinds of deferred calls apart.
const char kLateMoney = 0, kLateItemsFromPlayer = 0, kLateItemsToPlayer = 0;

}  // namespace

void CollectableItemsFactory::Hooks::Drop() {
    moved.Unsubscribe();
    collected.Unsubscribe();
    landed.Unsubscribe();
    autoDestroy.Unsubscribe();
}

CollectableItemsFactory::~CollectableItemsFactory() {
    // The handlers capture this factory, and the items belong to the pool, so an item that
    // outlives the factory must no longer call into it.
    for (auto& [item, hooks] : _hooks) hooks.Drop();
}

// Finds the item's entry or makes one, so asking for hooks adds the item to the map; a plain query
// uses find instead. The reference holds until RemoveItem extracts the entry.
CollectableItemsFactory::Hooks& CollectableItemsFactory::HooksOf(const CollectableItem* item) {
    if (auto it = _hooks.find(item); it != _hooks.end()) return it->second;
    if (_spareHooks.empty()) return _hooks[item];
    // The map's node of an item taken back earlier serves this one: no node is made.
    auto node = std::move(_spareHooks.back());
    _spareHooks.pop_back();
    // A key can be changed only while its node is outside the map. The fresh Hooks below keep
    // handles of the node's former item from passing to this one.
    node.key() = item;
    node.mapped() = Hooks{};
    return _hooks.insert(std::move(node)).position->second;
}

void CollectableItemsFactory::Construct(engine::Container& container) {
    _container = &container;
    _spareHooks.reserve(64);
    // Each collaborator may be absent and then stays null; the methods that need one test it first
    // and do nothing or fall back to a default.
    if (auto* pools = container.Resolve<engine::ScenePools>()) _pool = pools->Find("CollectableItem");
    _params = container.Resolve<GameParamFactory>();
    _game = container.Resolve<GameSystem>();
    _levels = container.Resolve<LevelSystem>();
    _balance = container.Resolve<GameBalanceConfigs>();
    _player = container.Resolve<IPlayerStorage>();
}

IPlayerStorage* CollectableItemsFactory::Player() const {
    if (!_player && _container) _player = _container->Resolve<IPlayerStorage>();
    return _player;
}

bool CollectableItemsFactory::IsPlayer(const IStorage* storage) const {
    const IPlayerStorage* player = Player();
    // The cast brings the player to its IStorage base, so both sides of the comparison point to
    // the same kind of base object. A null storage is not the player, even when there is no
    // player.
    return storage && player && storage == static_cast<const IStorage*>(player);
}

void CollectableItemsFactory::Init() {
    if (!_levels) return;
    _levelDestroyed = _levels->OnDestroyLevel.Subscribe([this] { OnDestroyLevel(); });
    // The pool is sized for the level by now: the lists and a watch for each of its items are
    // made before play.
    _levelPlayed = _levels->OnPlayLevel.Subscribe([this] { PrepareForPlay(_pool ? _pool->TotalCount() : 0); });
}

void CollectableItemsFactory::PrepareForPlay(std::size_t items) {
    for (auto* list : {&_items, &_detached, &_transferList, &_queryList, &_heightList, &_carriedList, &_sortScratch})
        list->reserve(items);
    // This and the two reserves after it keep the tick list, the spare nodes and the map's buckets
    // from growing during play, as long as no more than `items` are live.
    _tickScratch.reserve(items);
    _spareHooks.reserve(items);
    _hooks.reserve(items);
    // Nodes cannot be made on their own, so each is created in a throwaway map and pulled out
    // again. With 10 items, 3 already hooked and 2 nodes spare, the loop makes 5; a later call
    // with the same number makes none.
    for (HookMap made; _hooks.size() + _spareHooks.size() < items;) {
        made.try_emplace(nullptr);
        _spareHooks.push_back(made.extract(made.begin()));
    }
}

void CollectableItemsFactory::Tick(float deltaTime) {
    // Handlers may spawn, move or remove items meanwhile; an item returned to the pool
    // during the walk is skipped.
    _tickScratch.assign(_items.begin(), _items.end());
    // Only registered items are ticked here; drops and fading items in _detached are not.
    for (const auto& ref : _tickScratch)
        if (CollectableItem* item = ref.Get()) item->Tick(deltaTime);
    _tickScratch.clear();
}

// ---- Spawning ----

CollectableItem* CollectableItemsFactory::Take(IStorage* parent, ItemBehaviorType behavior, GameParamType type) {
    // Take only spawns and arms an item. The caller must put it into _items or _detached, because
    // MoveItem ignores an item found in neither list and RemoveItem would not give it back to the
    // pool.
    if (!_pool) return nullptr;
    engine::Component* c = _pool->Spawn();
    auto* item = dynamic_cast<CollectableItem*>(c);
    if (!item) {
        // The pool deals in plain components; one of another type goes straight back rather than
        // staying lent out with no owner.
        if (c) _pool->Despawn(c);
        return nullptr;
    }
    item->HandOut(parent, behavior, type);
    return item;
}

void CollectableItemsFactory::Register(CollectableItem* item) {
    // Takes a landed drop out of the waiting list, so that an item is in one list at a time; for a
    // freshly spawned item it finds nothing. Appending keeps registration order, which decides
    // ties in height and the last item of a holder without layout.
    std::erase(_detached, item);
    _items.push_back(item);
}

// Guards MoveItem against a pointer whose item is already back in the pool. The pointers are
// compared but not followed.
bool CollectableItemsFactory::IsKnown(const CollectableItem* item) const {
    return std::find(_items.begin(), _items.end(), item) != _items.end() ||
           std::find(_detached.begin(), _detached.end(), item) != _detached.end();
}

const std::vector<CollectableItem*>& CollectableItemsFactory::SpawnItems(IStorage* storage, GameParamType type,
                                                                         float value, ItemBehaviorType spawnBehavior) {
    for (float i = 0; i < value; i += 1.0f) {
        CollectableItem* item = Take(storage, spawnBehavior, type);
        // A pool that gives nothing ends the batch early, and the items made so far stay. A value
        // of zero or less makes none.
        if (!item) break;
        item->SetItemParent(storage);
        // This subscription is also the mark of a loose item: IsLooseMoney looks for it, so money
        // from either SpawnItem is not swept up with a touched coin.
        HooksOf(item).collected = item->OnCollected.Subscribe([this](CollectableItem* i) { OnCollected(i); });
        Register(item);
    }
    // The whole registry, not just the new items, and by reference: it changes with the next spawn
    // or removal, so copy it before a walk that may cause one.
    return _items;
}

CollectableItem* CollectableItemsFactory::SpawnItem(IStorage* parent, GameParamType type) {
    CollectableItem* item = Take(parent, ItemBehaviorType::Scale, type);
    if (!item) return nullptr;
    item->SetItemParent(parent);
    // Hanging the item under the holder keeps its world pose, so the local position is cleared
    // after that step, not before.
    item->SetLocalPosition(Vec3(0.0f));
    Register(item);
    return item;
}

CollectableItem* CollectableItemsFactory::SpawnItem(IStorage* parent, GameParamType type, const Vec3& pos) {
    CollectableItem* item = Take(parent, ItemBehaviorType::Jump, type);
    if (!item) return nullptr;
    item->SetItemParent(parent);
    item->SetPosition(pos);
    // While it falls the drop is known to MoveItem and OnDestroyLevel, but counts, queries and
    // stack slots leave it out until the handler below registers it.
    _detached.push_back(item);
    HooksOf(item).landed = item->OnMoved.Subscribe([this](CollectableItem* i, bool) {
        HooksOf(i).landed.Unsubscribe();
        Register(i);
    });
    return item;
}

// ---- Transfers ----

void CollectableItemsFactory::WatchArrival(CollectableItem* item) {
    // One watch per item: a flight that replaces another must not report twice.
    Hooks& hooks = HooksOf(item);
    hooks.moved.Unsubscribe();
    hooks.moved = item->OnMoved.Subscribe([this](CollectableItem* i, bool despawn) { OnItemMoved(i, despawn); });
}

void CollectableItemsFactory::MoveItem(ItemBehaviorType type, CollectableItem* item, IStorage* newParent,
                                       bool despawn, float delay) {
    // A refused move raises no event and leaves the item as it was, so callers get no sign of it.
    if (!item || !newParent || item->Move() || !IsKnown(item)) return;
    // The slot must be found before the item changes holder: afterwards it would count among the
    // new holder's items, and a Tower would stack it on itself.
    const Vec3 slot = GetPosition(item, newParent, ItemStorageType::None);
    IStorage* oldParent = item->Parent();
    item->SetTransition(oldParent, newParent);
    // Raised while the item still hangs under its old holder, so a handler that reads Parent sees
    // the source.
    OnStartTransactionFromTo.Raise(item, oldParent, newParent);
    item->SetItemParent(newParent);
    item->SetDespawn(despawn);
    item->PlayBehavior(type, slot, delay);
    WatchArrival(item);
}

void CollectableItemsFactory::OnItemMoved(CollectableItem* item, bool despawn) {
    // Copied first, because the item may be back in the pool by the time the end event needs both
    // holders.
    auto [from, to] = item->GetTransition();
    HooksOf(item).moved.Unsubscribe();
    if (item->Type() == GameParamType::Soft && IsPlayer(item->Parent())) Player()->PlayGetMoneyParticle();
    if (despawn) {
        // The item goes back before the two events are raised, so their handlers get a pointer
        // that identifies a returned item, not one to move or keep.
        RemoveItem(item);
        OnDespawnedItem.Raise(item);
    }
    OnEndTransactionFromTo.Raise(item, from, to);
}

void CollectableItemsFactory::SortByHeightInto(const IStorage* parent, GameParamType type,
                                               std::vector<CollectableItem*>& list) const {
    list.clear();
    for (CollectableItem* item : _items)
        if (Matches(item, parent, type)) list.push_back(item);
    // Ascending order puts the highest item at the back, where the callers take from. Being
    // stable, the sort leaves the later registered of two equal heights nearer the back, the same
    // choice GetLastItemFrom makes.
    engine::StableSort(list, _sortScratch,
                       [](const CollectableItem* a, const CollectableItem* b) { return WorldHeight(a) < WorldHeight(b); });
}

void CollectableItemsFactory::MoveItemsFromTo(IStorage* from, IStorage* to, GameParamType type, int count,
                                              bool despawn) {
    if (!from || !to) return;
    // Borrows the kept list (a transfer runs every few frames); a transfer started from
    // inside this one finds it taken and makes its own.
    std::vector<CollectableItem*> list = std::move(_transferList);
    SortByHeightInto(from, type, list);
    // With 3 items and a count of 5, n is 3: list[2], list[1] and list[0] leave after 0.02, 0.04
    // and 0.06 s. A count of zero or less moves nothing. A skipped item leaves its interval empty.
    const int n = std::min(static_cast<int>(list.size()), count);
    // A flying item still counts towards the number: MoveItem skips it.
    for (int i = 0; i < n; ++i)
        MoveItem(ItemBehaviorType::MoveJump, list[list.size() - 1 - static_cast<std::size_t>(i)], to, despawn,
                 TransferInterval * static_cast<float>(i + 1));
    // Hands the grown buffer back for the next transfer, replacing whatever a nested transfer left
    // there.
    _transferList = std::move(list);
}

void CollectableItemsFactory::MoveItemsToPlayerFromPoint(IStorage* to, GameParamType type, int count) {
    IPlayerStorage* player = Player();
    if (!player || !to || player->ItemIsFull()) return;
    // Borrows the kept list, as MoveItemsFromTo does.
    std::vector<CollectableItem*> list = std::move(_queryList);
    // The borrowed list still holds the pointers of its last use.
    list.clear();
    for (CollectableItem* item : _items)
        if (Matches(item, to, type)) list.push_back(item);
    const int size = static_cast<int>(list.size());
    // With 5 items in stock a count of 2 gives 2, while 0, -1 and 7 all give 5.
    const int n = count > 0 && count < size ? count : size;
    // Capacity is tested once: the caller passes the free room as `count`.
    for (int i = 0; i < n; ++i) {
        // Searching from the back takes the latest registered item that is at rest. Items still
        // flying towards the source already belong to it and are in the list, so they have to be
        // passed over.
        auto it = std::find_if(list.rbegin(), list.rend(), [](const CollectableItem* c) { return !c->Move(); });
        // With only flying items left, this round sends nothing, so fewer than n items may leave.
        if (it == list.rend()) continue;
        CollectableItem* item = *it;
        MoveItem(ItemBehaviorType::MoveJump, item, player, false, TransferInterval * static_cast<float>(i));
        // A reverse iterator's base lies one past its element: for list[2], it.base() is position
        // 3 and std::next(it).base() is position 2, the one to erase. The list is local here, so
        // handlers run by MoveItem cannot disturb the iterator.
        list.erase(std::next(it).base());
        OnUpdateUIItem.Raise();
    }
    _queryList = std::move(list);
}

void CollectableItemsFactory::MoveItemsFromPlayerToPoint(IStorage* to, GameParamType type, int count, bool despawn,
                                                         bool createIfNotExist) {
    IPlayerStorage* player = Player();
    if (!player || !to) return;
    std::vector<CollectableItem*> list = std::move(_heightList);
    SortByHeightInto(player, type, list);
    // An empty list still goes on when money may be created, since the item to send is made in the
    // call.
    if (!list.empty() || createIfNotExist) TakeItemFromPlayer(list, to, despawn, count, createIfNotExist, type);
    _heightList = std::move(list);
}

void CollectableItemsFactory::TakeItemFromPlayer(std::vector<CollectableItem*>& items, IStorage* target, bool despawn,
                                                 int count, bool createIfNotExist, GameParamType type) {
    // A count of 0 passes, and goods go one at a time whatever the count; for created money the
    // count is the price.
    if (count < 0) return;
    IPlayerStorage* player = Player();
    if (createIfNotExist && (type == GameParamType::Soft || type == GameParamType::Hard)) {
        // All or nothing: a balance below the full count sends no item and spends nothing.
        if (!_game || _game->Currency(type) < static_cast<float>(count)) return;
        CollectableItem* money = SpawnItem(player, type);
        if (!money) return;
        // Put at the back so that the line taking items.back() picks the new money rather than one
        // already carried.
        items.push_back(money);
        // Spent only once the item exists, so an empty pool costs the player nothing.
        _game->SpendCurrency(type, static_cast<float>(count));
    }
    if (items.empty()) return;
    CollectableItem* item = items.back();
    std::vector<CollectableItem*> carried = std::move(_carriedList);
    GetParentItems(player, carried);
    const float height = WorldHeight(item);
    // `items` may be limited to one kind, so its highest item can still lie under goods of
    // another. The test therefore runs over everything the player carries.
    const bool onTop = std::none_of(carried.begin(), carried.end(),
                                    [&](const CollectableItem* c) { return c != item && WorldHeight(c) > height; });
    if (!onTop) {
        // Taken from inside the stack: the rest drops at once into a gap-free stack.
        int index = 0;
        for (CollectableItem* c : carried) {
            if (c == item) continue;
            // The index advances only for items that stay: three of them with a YScale of 0.2 go
            // to heights 0, 0.2 and 0.4, in registration order.
            const Vec3 slot(0.0f, c->YScale() * static_cast<float>(index++), 0.0f);
            c->SetLocalPosition(slot);
            // The next Tower slot is built on FuturePosition, so it must follow the drop or new
            // items would be stacked on the old heights.
            c->SetFuturePosition(slot);
        }
    }
    // Given back before MoveItem, whose events may lead to another take that needs the list.
    _carriedList = std::move(carried);
    MoveItem(ItemBehaviorType::MoveJump, item, target, despawn, 0.0f);
    items.pop_back();
    OnUpdateUIItem.Raise();
}

void CollectableItemsFactory::MoveMoneyFromPlayer(IStorage* to, GameParamType type, float count, bool despawn) {
    const GameParam* currency = _params && _game ? _params->GetParam(_game, type) : nullptr;
    if (!currency) return;
    // Pays the smaller of balance and count: 30 held against 50 asked pays 30.
    const float amount = std::min(currency->Value, count);
    // A balance below zero pays nothing.
    if (amount <= 0) return;
    // The cast drops the fraction: a balance of 7.9 against a count of 10 pays 7, which the
    // balance test in TakeItemFromPlayer then passes.
    MoveItemsFromPlayerToPoint(to, type, static_cast<int>(amount), despawn, true);
}

float CollectableItemsFactory::CollectDelay() const {
    // Without a balance the delay is zero, but the Late calls still go through InvokeSystem.
    return _balance ? _balance->DefaultBalance().CollectDelay : 0.0f;
}

void CollectableItemsFactory::LateMoveMoneyFromPlayer(IStorage* to, GameParamType type, float count, bool despawn) {
    // The key counts by its address, not its value, so the three kinds stay distinct although all
    // are zero. The player's balance is read when the call runs, so the amount paid follows what
    // is held then, not at the time of the request.
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kLateMoney,
                                                   [this, ref = StorageRef(to), type, count, despawn] {
                                                       if (IStorage* s = ref.Get())
                                                           MoveMoneyFromPlayer(s, type, count, despawn);
                                                   }),
                              CollectDelay(), false, this);
}

void CollectableItemsFactory::LateMoveItemsFromPlayer(IStorage* to, GameParamType type, int count, bool despawn) {
    // Passes false for createIfNotExist, so only an item the player carries when the delay ends
    // can go; with none, nothing happens.
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kLateItemsFromPlayer,
                                                   [this, ref = StorageRef(to), type, count, despawn] {
                                                       if (IStorage* s = ref.Get())
                                                           MoveItemsFromPlayerToPoint(s, type, count, despawn, false);
                                                   }),
                              CollectDelay(), false, this);
}

void CollectableItemsFactory::LateMoveItemsToPlayerFromPoint(IStorage* to, GameParamType type, int count) {
    // Whether the player is full is tested when the call runs, but `count` is the one given at the
    // request.
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kLateItemsToPlayer,
                                                   [this, ref = StorageRef(to), type, count] {
                                                       if (IStorage* s = ref.Get())
                                                           MoveItemsToPlayerFromPoint(s, type, count);
                                                   }),
                              CollectDelay(), false, this);
}

// ---- Touch collection ----

bool CollectableItemsFactory::IsLooseMoney(const CollectableItem* item) const {
    // A coin already flying to the player is near it too; it must not be counted again.
    if (!item->IsMoney() || item->Move() || !item->ColliderEnabled() || IsPlayer(item->Parent())) return false;
    // A lookup that adds nothing, unlike HooksOf, since most queries must leave the map as it is.
    auto it = _hooks.find(item);
    return it != _hooks.end() && it->second.collected.Valid();
}

void CollectableItemsFactory::OnCollected(CollectableItem* item) {
    IPlayerStorage* player = Player();
    if (!player) {
        // The item switched its collider off before raising the event, so refusing it means
        // switching the collider on again, or it could not be touched a second time.
        item->EnableCollider(true);
        return;
    }
    if (!item->IsMoney()) {
        if (player->ItemIsFull()) {
            item->EnableCollider(true);  // stays on the ground for later
            return;
        }
        MoveItem(ItemBehaviorType::MoveJump, item, player, false, 0.0f);
        OnUpdateUIItem.Raise();
        return;
    }
    // Money skips the capacity test that goods go through, so a full player still collects it.
    CollectMoney(item, *player);
    Vibrate();
    const Vec3 centre = player->Transform() ? player->Transform()->Position() : item->GetTransform().Position();
    // Walks a copy, so the loop does not depend on _items staying unchanged while coins are
    // collected.
    const std::vector<CollectableItem*> all = _items;
    for (CollectableItem* other : all) {
        if (other == item || !IsLooseMoney(other)) continue;
        // Measured from the player, not from the touched coin, and in all three axes. With the
        // player at the origin, a coin at (0.6, 0, 0.6) is about 0.85 away and is taken; one at
        // (0.8, 0, 0.8) is about 1.13 away and stays.
        if (glm::distance(other->GetTransform().Position(), centre) <= CollectRadius) CollectMoney(other, *player);
    }
}

void CollectableItemsFactory::CollectMoney(CollectableItem* item, IPlayerStorage& player) {
    // A coin swept up by distance was not touched, so its collider is still on; left on, it could
    // raise OnCollected during the flight and be paid twice.
    item->EnableCollider(false);
    // Has to come before SetItemParent, because it reads the old holder from the item.
    item->SetTransition(item->Parent(), &player);
    item->SetItemParent(&player);
    engine::Transform* point = player.MoneyContainer() ? player.MoneyContainer() : player.ItemsContainer();
    if (!point) point = player.Transform();
    // The target is read once, at the start: the coin flies to where the point is now, even if the
    // player walks on.
    const Vec3 target = point ? point->Position() : item->GetTransform().Position();
    // Makes OnItemMoved return the coin to the pool when it lands. The currency is added below at
    // the start of the flight, so the landing must not add it again.
    item->SetDespawn(true);
    item->PlayBehavior(ItemBehaviorType::Move, target, 0.0f);
    WatchArrival(item);
    // Each loose money item is worth exactly one.
    if (_game) _game->AddCurrency(item->Type(), 1.0f);
}

// ---- Removal ----

void CollectableItemsFactory::RemoveItem(CollectableItem* item) {
    if (!item) return;
    // Extracting keeps the node for HooksOf to reuse, and dropping the subscriptions here stops
    // the pooled item from reporting to this factory in its next use.
    if (auto node = _hooks.extract(item)) {
        node.mapped().Drop();
        _spareHooks.push_back(std::move(node));
    }
    // The sum runs both erases, whichever list holds the item. An item in neither leaves the pool
    // untouched.
    const bool known = std::erase(_items, item) + std::erase(_detached, item) > 0;
    // An item already back in the pool is not returned a second time.
    if (known && _pool) _pool->Despawn(item);
}

void CollectableItemsFactory::DeleteItemsFromStorage(IStorage* storage) {
    // GetParentItems answers a separate list, which the loop needs because RemoveItem erases from
    // _items. Drops still falling towards this holder are in _detached and are not removed.
    for (CollectableItem* item : GetParentItems(storage)) {
        RemoveItem(item);
        OnDespawnedItem.Raise(item);
    }
}

void CollectableItemsFactory::AutoDestroy(CollectableItem* item) {
    // Only a registered item can start fading, so a second call during the fade does nothing.
    if (!item || std::erase(_items, item) == 0) return;
    // Out of the registry it is no longer counted or swept up, yet RemoveItem can still find it
    // here and return it.
    _detached.push_back(item);
    HooksOf(item).autoDestroy = item->AutoDestroy.Subscribe([this](CollectableItem* i) {
        RemoveItem(i);
        OnDespawnedItem.Raise(i);
    });
    item->StartAutoDestroy();
}

void CollectableItemsFactory::OnDestroyLevel() {
    // Copies both lists, since each RemoveItem shortens one of them. No despawn event is raised
    // for these items.
    std::vector<CollectableItem*> all = _items;
    all.insert(all.end(), _detached.begin(), _detached.end());
    for (CollectableItem* item : all) RemoveItem(item);
}

// ---- Queries ----

std::vector<CollectableItem*> CollectableItemsFactory::GetParentItems(const IStorage* parent) const {
    std::vector<CollectableItem*> out;
    GetParentItems(parent, out);
    return out;
}

void CollectableItemsFactory::GetParentItems(const IStorage* parent, std::vector<CollectableItem*>& out) const {
    out.clear();
    for (CollectableItem* item : _items)
        if (item->Parent() == parent) out.push_back(item);
}

int CollectableItemsFactory::CountParentGoods(const IStorage* parent) const {
    int goods = 0;
    // Goods on their way to the holder count too, because they belong to it from the start of
    // their flight.
    for (const CollectableItem* item : _items) goods += item->Parent() == parent && !item->IsMoney();
    return goods;
}

std::vector<CollectableItem*> CollectableItemsFactory::GetItemFromParent(const IStorage* parent,
                                                                         GameParamType type) const {
    std::vector<CollectableItem*> out;
    for (CollectableItem* item : _items)
        if (Matches(item, parent, type)) out.push_back(item);
    return out;
}

int CollectableItemsFactory::GetItemCountFromPlayer(GameParamType type) const {
    const IPlayerStorage* player = Player();
    return player ? GetItemCountFromStorage(player, type) : 0;
}

int CollectableItemsFactory::GetItemCountFromStorage(const IStorage* parent, GameParamType type) const {
    return static_cast<int>(
        std::count_if(_items.begin(), _items.end(), [&](const CollectableItem* i) { return Matches(i, parent, type); }));
}

int CollectableItemsFactory::GetItemCountFromStorageNotMove(const IStorage* parent, GameParamType type) const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [&](const CollectableItem* i) {
        return Matches(i, parent, type) && !i->Move();
    }));
}

CollectableItem* CollectableItemsFactory::GetLastItemFrom(const IStorage* parent, GameParamType itemType) const {
    if (!parent) return nullptr;
    CollectableItem* last = nullptr;
    switch (parent->StorageType()) {
        case ItemStorageType::Tower:
        case ItemStorageType::Wall:
            // On equal heights the later registered item wins through >=. An item in flight
            // competes at its current height, so the answer can change as it lands.
            for (CollectableItem* item : _items)
                if (Matches(item, parent, itemType) && (!last || WorldHeight(item) >= WorldHeight(last))) last = item;
            return last;
        case ItemStorageType::None:
            for (CollectableItem* item : _items)
                if (Matches(item, parent, itemType)) last = item;
            return last;
        case ItemStorageType::Center:
            return nullptr;
    }
    return nullptr;
}

Vec3 CollectableItemsFactory::GetPosition(const CollectableItem* item, const IStorage* parent,
                                          ItemStorageType storageType, bool) const {
    if (!item || !parent) return Vec3(0.0f);
    // When the holder's own layout is None as well, the slot is the container's origin.
    const ItemStorageType layout = storageType == ItemStorageType::None ? parent->StorageType() : storageType;
    switch (layout) {
        case ItemStorageType::None:
            return Vec3(0.0f);
        case ItemStorageType::Tower: {
            // Money does not build a tower: each piece goes to the container's origin.
            if (item->IsMoney()) return Vec3(0.0f);
            // Stacks on target positions, so items still in flight already count.
            const CollectableItem* top = nullptr;
            // Goes from newest to oldest with a strict test, so the newest of several equally high
            // items is the top. Items of all kinds count here, unlike in the Center and Wall
            // layouts.
            for (auto it = _items.rbegin(); it != _items.rend(); ++it)
                if ((*it)->Parent() == parent && (!top || (*it)->FuturePosition().y > top->FuturePosition().y))
                    top = *it;
            if (!top) return Vec3(0.0f);
            // Half of each height separates the two centres: a top at 0.4 with a YScale of 0.2
            // puts an item with a YScale of 0.3 at 0.4 + 0.25 = 0.65.
            return top->FuturePosition() + Vec3(0.0f, (top->YScale() + item->YScale()) / 2.0f, 0.0f);
        }
        case ItemStorageType::Center: {
            const int k = GetItemCountFromStorage(parent, item->Type());
            const int columns = parent->Columns(), rows = parent->Rows();
            // A full grid, or one without cells, sends further items to the origin instead of
            // beyond the grid.
            if (columns * rows < 1 || k >= columns * rows) return Vec3(0.0f);
            // Both are counted from 1. In a 3 by 3 grid with a step of 0.5, k = 0 gives column 1,
            // row 1 and x = z = 0.5; k = 4 gives column 2, row 2, the middle cell, with x = z = 0.
            const int col = k % columns + 1, row = k / columns + 1;
            const int midC = (columns + 1) / 2, midR = (rows + 1) / 2;
            const float s = item->ItemConfig().PositionStep;
            Vec3 p(0.0f);
            if (col < midC) p.z = s * static_cast<float>(col);
            else if (col > midC) p.z = -s * static_cast<float>(col - midC);
            // The full row number beyond the middle row, not its distance from it.
            if (row < midR) p.x = s * static_cast<float>(row);
            else if (row > midR) p.x = -s * static_cast<float>(row);
            engine::Transform* container = parent->ItemsContainer();
            p.y = container ? container->Position().y : 0.0f;
            return p;
        }
        case ItemStorageType::Wall: {
            // The last place of the holder's items of this kind, `item` counted once.
            int k = 0;
            for (const CollectableItem* other : _items) k += other != item && Matches(other, parent, item->Type());
            int rows = parent->Rows(), columns = parent->Columns();
            // A grid without cells is one slot: the items pile straight up.
            if (rows < 1 || columns < 1) rows = columns = 1;
            // With 2 rows, 3 columns and k = 7, the layer is 7 / 6 = 1, x uses 7 % 2 = 1 and z
            // uses (7 / 2) % 3 = 0: the second place of the second layer. Rows fill first, then
            // columns, then the next layer.
            const int layer = k / (rows * columns);
            const game::ItemConfig& config = item->ItemConfig();
            return Vec3(-config.PositionStep * static_cast<float>(k % rows), item->YScale() * static_cast<float>(layer),
                        -config.PositionStepX * static_cast<float>((k / rows) % columns));
        }
    }
    return Vec3(0.0f);
}

nlohmann::json CollectableItemsFactory::Dump() const {
    std::map<std::string, int> byKind;
    std::map<std::string, std::map<std::string, int>> byHolder;
    // Counts the registry only, so drops in the air and fading items are in neither the total nor
    // the groups.
    for (const CollectableItem* item : _items) {
        const std::string kind = ToString(item->Type());
        const IStorage* parent = item->Parent();
        // The order of the tests matters: each item gets the first label that fits, so the counts
        // over all holders add up to the total.
        const char* holder = !parent                                          ? "none"
                             : IsPlayer(parent)                               ? "player"
                             : dynamic_cast<const PointStorageView*>(parent) ? "storage"
                                                                              : "other";
        ++byKind[kind];
        ++byHolder[holder][kind];
    }
    return {{"total", _items.size()}, {"by_kind", byKind}, {"by_holder", byHolder}};
}

}  // namespace game
