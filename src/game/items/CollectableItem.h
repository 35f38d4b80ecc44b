#pragma once
// One pooled unit of one kind of thing (a money bundle, a box of ammunition, a wheel ...).
// An item belongs to one holder at a time (Parent) and knows the slot it occupies or flies
// to (FuturePosition); CollectableItemsFactory spawns, moves, counts and returns items, and
// the item plays the motions:
//
//   item->HandOut(storage, ItemBehaviorType::Scale, GameParamType::Ammo);   // on hand-out
//   item->SetItemParent(player);
//   item->PlayBehavior(ItemBehaviorType::MoveJump, slot, 0.02f);           // OnMoved on landing
//   item->MoveTo(endPoint);                                                // conveyor glide, OnStop
//
// Touch collection: when a collider on the collect layer enters the item's touch collider
// while it is enabled, the collider is disabled and OnCollected is raised.
#include <utility>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/economy/GameParamType.h"
#include "game/items/ItemBehaviorType.h"
#include "game/items/ItemConfig.h"
#include "game/items/ItemState.h"

namespace engine {
class Collider;
}

namespace game {

class GameBalanceConfigs;
class IStorage;
class VisualView;

class CollectableItem : public engine::Component {
public:
    // The physics layer of the player's collect range.
    static constexpr int CollectLayer = 11;
    static constexpr float LocalMoveTime = 0.5f;
    static constexpr float MoveTime = 0.3f;
    static constexpr float AutoDestroyTime = 0.7f;
    // Height a spawn drop lands at: just above the ground, so it never sinks into it.
    static constexpr float DropHeight = 0.02f;

    engine::Event<CollectableItem*> OnCollected;
    engine::Event<CollectableItem*, bool> OnMoved;  // item, despawn on arrival
    engine::Event<CollectableItem*> OnStop;
    engine::Event<CollectableItem*> AutoDestroy;

    // The factory watches every flight on OnMoved: its room is made with the item, not in play.
    CollectableItem() { OnMoved.Reserve(2); }

    void Construct(engine::Container& container) override;
    void Init() override;
    // Re-arms the item for a new hand-out.
    void HandOut(IStorage* parent, ItemBehaviorType behavior, GameParamType type);

    void PlayBehavior(ItemBehaviorType behaviorType, const engine::Vec3& pos, float delay);
    // Hangs the item under the holder's container, keeping its world pose; null is ignored.
    void SetItemParent(IStorage* parent);
    void EnableCollider(bool flag);
    void SetIsMove(bool flag) { _move = flag; }
    void SetDespawn(bool value) { _despawnOnMoveEnd = value; }
    void SetTransition(IStorage* from, IStorage* to) { _from = from, _to = to; }
    std::pair<IStorage*, IStorage*> GetTransition() const { return {_from, _to}; }
    void SetPosition(const engine::Vec3& pos);
    void SetLocalPosition(const engine::Vec3& pos);
    void SetFuturePosition(const engine::Vec3& pos) { _futurePosition = pos; }
    // The Move and LocalMove motions without touching FuturePosition.
    void MoveTo(const engine::Vec3& pos, float delay);
    void LocalMoveTo(const engine::Vec3& pos, float delay);
    // Starts the straight conveyor glide towards a world position (advanced by Tick).
    void MoveTo(const engine::Vec3& targetPosition);
    // Shows the evaporating-money look, fades it out and raises AutoDestroy when gone.
    void StartAutoDestroy();
    void Tick(float deltaTime) override;

    IStorage* Parent() const { return _parent; }
    GameParamType Type() const { return _type; }
    bool IsMoney() const { return _type == GameParamType::Soft || _type == GameParamType::Hard; }
    const engine::Vec3& FuturePosition() const { return _futurePosition; }
    float YScale() const { return _yScale; }
    const game::ItemConfig& ItemConfig() const { return _currentItemConfig; }
    // Flying: a transfer or a spawn drop is under way.
    bool Move() const { return _move; }
    bool DespawnOnMoveEnd() const { return _despawnOnMoveEnd; }
    ItemBehaviorType CurrentBehavior() const { return _currentBehavior; }
    ItemState State() const { return _state; }
    bool ColliderEnabled() const { return _colliderEnabled; }
    VisualView* View() const { return _viewConfig; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Arrived(bool clearMove);
    void OnTouch(engine::Collider& other);

    VisualView* _viewConfig = nullptr;
    game::ItemConfig _itemConfig;
    engine::Collider* _boxCollider = nullptr;  // trigger for touch collection
    engine::ScopedSubscription _touch;
    const GameBalanceConfigs* _balance = nullptr;

    ItemBehaviorType _currentBehavior = ItemBehaviorType::None;
    engine::Tween _sequence;
    bool _despawnOnMoveEnd = false;
    IStorage* _from = nullptr;
    IStorage* _to = nullptr;
    bool _move = false;
    bool _colliderEnabled = false;
    game::ItemConfig _currentItemConfig;
    engine::Vec3 _targetPosition{0.0f};
    ItemState _state = ItemState::None;
    float _speed = 0;

    IStorage* _parent = nullptr;
    GameParamType _type = GameParamType::None;
    engine::Vec3 _futurePosition{0.0f};
    float _yScale = 0;
};

}  // namespace game
