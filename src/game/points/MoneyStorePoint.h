#pragma once
// A money pile. Other systems pay money into it; the player collects it by walking in.
//
//   store->PayIn(enemyPos);   // a bundle jumps from there onto the pile
//
// Each unit paid in is owed to the player (PendingUnits). Beyond MaxCount units owed, the
// bundle vanishes on arrival but still counts. A Soft store credits everything owed at once
// when the player walks in (and every 0.5 s while the player stays) and flies the bundles
// over afterwards as decoration; a Hard store hands over one bundle per CollectMoneyDelay
// while the player stays, each worth SoftValue of the store's currency; its pile needs a
// Tower or Wall layout (a Center pile has no top item to hand over).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "game/base/IInvoke.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameProgress.h"
#include "game/points/BasePointView.h"

namespace engine {
class Collider;
class Routine;
class RoutineRunner;
}  // namespace engine

namespace game {

class CollectableItem;
class CollectableItemsFactory;
class CollisionListener;
class GameProgress;
class PointStorageView;

class MoneyStorePoint : public BasePointView, public IGameProgress, public IInvoke {
public:
    bool PlayerEnter = false;
    bool CollectMoney = false;

    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    // One money unit owed to the player; its bundle belongs to the pile at once and jumps
    // there from world position `from`. The bundle is never loose: only the store hands it on.
    void PayIn(const engine::Vec3& from);
    int PendingUnits() const { return _pendingUnits; }
    int MaxCount() const { return _maxCount; }
    GameParamType Currency() const { return _collectResurces; }
    PointStorageView* Storage() const { return _storageView; }

    // "pending" (units owed to the player) and "bundles" (in the pile).
    void DumpState(nlohmann::json& entry) const override;

    void Construct(engine::Container& container) override;
    // The base fields and _storageView, _collisionListener, _collectResurces, _maxCount.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Collect();
    void MoveOneToPlayer();
    static engine::Routine CollectPremium(MoneyStorePoint* self);
    void Unsubscribe();

    CollectableItemsFactory* _items = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    PointStorageView* _storageView = nullptr;
    CollisionListener* _collisionListener = nullptr;
    GameParamType _collectResurces = GameParamType::Soft;
    int _maxCount = 30;

    GameProgress* _checkReward = nullptr;
    int _pendingUnits = 0;
    // Deferred bundle moves not yet run: a bundle is never scheduled twice.
    int _scheduledMoves = 0;
    engine::RoutineHandle _premium;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
