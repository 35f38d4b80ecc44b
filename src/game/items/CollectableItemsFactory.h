#pragma once
// Owns every live item: spawns them from the pool, keeps them in one registry list, moves
// them from holder to holder with a short flight, computes the slot in the target stack,
// counts and finds them by holder and kind, and returns them to the pool.
//
//   items.SpawnItem(storage, GameParamType::Ammo);                  // appears in place
//   items.MoveItem(ItemBehaviorType::MoveJump, item, player, false, 0);
//   items.MoveItemsFromTo(conveyor, weapon, GameParamType::Ammo, 5, true);
//   items.OnEndTransactionFromTo += [](CollectableItem* i, IStorage* from, IStorage* to) { ... };
//
// An item belongs to its new holder from the start of its flight (queries filter on
// Parent), and slots stack on the target positions of the items already there, so a burst
// of items sent at once forms a correct stack before any has landed.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/input/Haptics.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "engine/pool/ScenePool.h"
#include "game/base/IInvoke.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParamType.h"
#include "game/items/ItemBehaviorType.h"
#include "game/items/ItemStorageType.h"

namespace engine {
class Container;
}

namespace game {

class CollectableItem;
class GameBalanceConfigs;
class GameParamFactory;
class GameSystem;
class IPlayerStorage;
class IStorage;
class LevelSystem;

class CollectableItemsFactory : public ITickableSystem, public IInvoke {
public:
    using ItemPool = engine::ScenePool<engine::Component>;
    using Transaction = engine::Event<CollectableItem*, IStorage*, IStorage*>;

    // Seconds between two items of one bulk transfer.
    static constexpr float TransferInterval = 0.02f;
    // Loose money within this distance of the player is collected with the touched coin.
    static constexpr float CollectRadius = 1.0f;

    engine::Event<> OnUpdateUIItem;  // the player's carried stack or currency changed
    engine::Event<CollectableItem*> OnDespawnedItem;
    Transaction OnStartTransactionFromTo;  // item, from, to: a flight begins
    Transaction OnEndTransactionFromTo;    // a flight ended (also for an item removed on arrival)

    CollectableItemsFactory() = default;
    ~CollectableItemsFactory() override;
    CollectableItemsFactory(const CollectableItemsFactory&) = delete;
    CollectableItemsFactory& operator=(const CollectableItemsFactory&) = delete;

    // Collaborators: the item pool, the parameters, the game system, the level system, the
    // balance and the player (looked up again on use while absent).
    void Construct(engine::Container& container);
    void SetPool(ItemPool* pool) { _pool = pool; }
    void SetPlayer(IPlayerStorage* player) { _player = player; }
    IPlayerStorage* Player() const;

    void Init();
    void Tick(float deltaTime) override;

    // ---- Spawning ----
    // `value` items (a fractional value gives one more: 2.5 gives 3), loose: each can be
    // collected by touch. Answers the registry.
    const std::vector<CollectableItem*>& SpawnItems(IStorage* storage, GameParamType type, float value,
                                                    ItemBehaviorType spawnBehavior);
    // Appears at the holder's container origin; registered at once. A null holder is allowed
    // (the caller places the item and sends it somewhere).
    CollectableItem* SpawnItem(IStorage* parent, GameParamType type);
    // Drops from world position `pos`; registered when its first motion ends.
    CollectableItem* SpawnItem(IStorage* parent, GameParamType type, const engine::Vec3& pos);

    // ---- Transfers ----
    // Sends one item to its slot in `newParent`; nothing while the item is flying.
    void MoveItem(ItemBehaviorType type, CollectableItem* item, IStorage* newParent, bool despawn, float delay);
    // Up to `count` items (of `type`, all kinds for None), highest first, 0.02 s apart.
    void MoveItemsFromTo(IStorage* from, IStorage* to, GameParamType type, int count, bool despawn);
    // From the source `to` to the player unless it is full: `count` items, or all for a count
    // of 0 or at least the stock; the first leaves at once, the next 0.02 s apart.
    void MoveItemsToPlayerFromPoint(IStorage* to, GameParamType type, int count);
    // One item from the top of the player's stack; with createIfNotExist a money kind is
    // created on the player for `count` of its currency and sent instead.
    void MoveItemsFromPlayerToPoint(IStorage* to, GameParamType type, int count, bool despawn,
                                    bool createIfNotExist);
    // Pays up to `count` of a currency with one flying money item (what the player has, when
    // that is less).
    void MoveMoneyFromPlayer(IStorage* to, GameParamType type, float count, bool despawn);
    // The same after BalanceConfig.CollectDelay seconds, as deferred calls.
    void LateMoveMoneyFromPlayer(IStorage* to, GameParamType type, float count, bool despawn);
    void LateMoveItemsFromPlayer(IStorage* to, GameParamType type, int count, bool despawn);
    void LateMoveItemsToPlayerFromPoint(IStorage* to, GameParamType type, int count);

    // ---- Removal ----
    // Back to the pool, without an event.
    void RemoveItem(CollectableItem* item);
    // Every item of the holder back to the pool, each with OnDespawnedItem.
    void DeleteItemsFromStorage(IStorage* storage);
    // Leaves the registry at once, fades out and returns to the pool 0.7 s later.
    void AutoDestroy(CollectableItem* item);
    void OnDestroyLevel();

    // ---- Queries ----
    const std::vector<CollectableItem*>& Items() const { return _items; }
    std::vector<CollectableItem*> GetParentItems(const IStorage* parent) const;
    // The same into `out` (cleared first): no allocation once `out` has grown.
    void GetParentItems(const IStorage* parent, std::vector<CollectableItem*>& out) const;
    // How many of the items `parent` holds are goods (not money).
    int CountParentGoods(const IStorage* parent) const;
    // Restricted to kind `type` unless it is None.
    std::vector<CollectableItem*> GetItemFromParent(const IStorage* parent, GameParamType type) const;
    int GetItemCountFromPlayer(GameParamType type) const;
    int GetItemCountFromStorage(const IStorage* parent, GameParamType type) const;
    // Only the items that are not flying.
    int GetItemCountFromStorageNotMove(const IStorage* parent, GameParamType type) const;
    // The top item: the highest for a Tower or Wall holder, the last registered for a holder
    // without layout, none for a Center holder.
    CollectableItem* GetLastItemFrom(const IStorage* parent, GameParamType itemType) const;
    // The slot `item` would take in `parent`, local to the container it would hang under.
    // A storageType of None means the holder's own. `shiftPosition` is accepted and unused.
    engine::Vec3 GetPosition(const CollectableItem* item, const IStorage* parent, ItemStorageType storageType,
                             bool shiftPosition = false) const;
    void Vibrate() { engine::Haptics::LightImpact(); }

    // Live items by kind and by kind of holder, for the state dump.
    nlohmann::json Dump() const;

private:
    struct Hooks {
        engine::Subscription moved, collected, landed, autoDestroy;
        void Drop();
    };

    CollectableItem* Take(IStorage* parent, ItemBehaviorType behavior, GameParamType type);
    void Register(CollectableItem* item);
    bool IsKnown(const CollectableItem* item) const;
    bool IsPlayer(const IStorage* storage) const;
    Hooks& HooksOf(const CollectableItem* item);
    // Room in the kept lists, and map nodes until there is one, for each of this many items.
    void PrepareForPlay(std::size_t items);
    void WatchArrival(CollectableItem* item);
    void OnItemMoved(CollectableItem* item, bool despawn);
    void OnCollected(CollectableItem* item);
    void CollectMoney(CollectableItem* item, IPlayerStorage& player);
    bool IsLooseMoney(const CollectableItem* item) const;
    void TakeItemFromPlayer(std::vector<CollectableItem*>& items, IStorage* target, bool despawn, int count,
                            bool createIfNotExist, GameParamType type);
    void SortByHeightInto(const IStorage* parent, GameParamType type, std::vector<CollectableItem*>& list) const;
    float CollectDelay() const;

    engine::Container* _container = nullptr;
    ItemPool* _pool = nullptr;
    mutable IPlayerStorage* _player = nullptr;
    GameParamFactory* _params = nullptr;
    GameSystem* _game = nullptr;
    LevelSystem* _levels = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    engine::ScopedSubscription _levelDestroyed, _levelPlayed;

    std::vector<CollectableItem*> _items;     // the registry, in registration order
    std::vector<CollectableItem*> _detached;  // lent out but not registered: drops, fading money
    using HookMap = std::unordered_map<const CollectableItem*, Hooks>;
    HookMap _hooks;
    std::vector<HookMap::node_type> _spareHooks;  // nodes of items taken back, for the next ones
    std::vector<engine::WeakRef<CollectableItem>> _tickScratch;
    // Kept lists the transfers borrow (one in use is left empty, so a nested transfer makes its own).
    std::vector<CollectableItem*> _transferList;  // MoveItemsFromTo
    std::vector<CollectableItem*> _queryList;     // MoveItemsToPlayerFromPoint
    std::vector<CollectableItem*> _heightList;    // MoveItemsFromPlayerToPoint
    std::vector<CollectableItem*> _carriedList;   // TakeItemFromPlayer
    mutable std::vector<CollectableItem*> _sortScratch;  // working room of the height sorts
};

}  // namespace game
