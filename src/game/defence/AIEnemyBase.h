#pragma once
// The ordinary enemy: walks by its navigation agent to its target (the nearest gate or the
// player), strikes it every 1.83 s while within reach, and when its health runs out swells,
// bursts and drops its coins into the nearest money store.
//
//   AIEnemyBase* e = aiFactory.SpawnEnemy();   // Reset: full health, idle
//   e->SetPosition(spawn);                     // warps the agent
//   e->StartAttack(TargetType::Gate);          // walks there, strikes on arrival
//   e->TakeDamage(hit);                        // OnDie at 0; back to the pool 0.33 s later
//
// Its numbers (Health, Damage, Soft coins, Speed) are the unit parameters of its UnitType.
#include <functional>

#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/base/DamageData.h"
#include "game/base/IAttackTarget.h"
#include "game/units/BaseUnitView.h"

namespace engine {
class NavAgent;
}

namespace game {

class AIFactory;
class BasePointView;
class FxFactory;
class GameProgress;
class PointsFactory;

class AIEnemyBase : public BaseUnitView, public IAttackTarget {
public:
    // The enemy's share of the mechanics' state numbers.
    enum class EnemyState : int { Idle = 1, MoveToPoint = 3, Attacking = 5 };

    static constexpr float AttackInterval = 1.83f;
    static constexpr float SwellTime = 0.33f;
    static constexpr float SwellScale = 1.3f;
    static constexpr float ExplosionTime = 5.0f;

    void Construct(engine::Container& container) override;
    void Init() override;
    void Reset() override;
    void OnDestroy() override;
    void Tick(float deltaTime) override;

    void SetPosition(const engine::Vec3& position);
    // The nearest target of that type (alive or not); none found: no target, no movement.
    void StartAttack(game::TargetType type);

    engine::Transform* Point() override { return &GetTransform(); }
    bool Alive() const override { return _alive; }
    void TakeDamage(const DamageData& damageData) override;
    game::TargetType TargetType() const override { return _targetType; }
    game::SideType SideType() const override { return _sideType; }

    EnemyState GetEnemyState() const { return static_cast<EnemyState>(_state); }
    int Health() const { return _health; }
    const DamageData& GetDamageData() const { return _damageData; }
    IAttackTarget* CurrentTarget() const { return _currentTarget; }
    engine::NavAgent* Agent() const { return _agent; }
    GameProgress* AttackProgress() const { return _attackProgress; }
    // Coins a kill drops: the loop runs while its counter is below the Soft value.
    int RewardCoins() const;

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    virtual void OnDestinationComplete();
    virtual void Idle();
    virtual void Move();
    virtual void RemoveFromFactory();
    virtual void OnDieInvoke();

    void MoveToTarget();
    void Attacking();
    void CheckTarget();
    void PreDieState();
    void Die();
    void SpawnReward();
    AIFactory* Factory() const { return _factory; }

    engine::NavAgent* _agent = nullptr;
    int _state = static_cast<int>(EnemyState::Idle);
    GameProgress* _attackProgress = nullptr;
    GameParam* _damage = nullptr;
    GameParam* _startHealth = nullptr;
    GameParam* _rewardValue = nullptr;
    IAttackTarget* _currentTarget = nullptr;
    DamageData _damageData{0, false};
    int _health = 0;
    engine::Tween _tweenSequence;
    bool _alive = true;
    game::TargetType _targetType = game::TargetType::Unit;
    game::SideType _sideType = game::SideType::Enemy;

private:
    IAttackTarget* FindNearestTarget(game::TargetType type) const;

    AIFactory* _factory = nullptr;
    FxFactory* _fx = nullptr;
    PointsFactory* _points = nullptr;
    class CollectableItemsFactory* _items = nullptr;
    IAttackTarget* _player = nullptr;
    engine::ScopedSubscription _attackSub;
};

}  // namespace game
