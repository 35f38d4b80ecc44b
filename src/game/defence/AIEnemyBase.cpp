/*
 * Runs an enemy as a small state machine driven by Tick and a looped attack timer. StartAttack
 * picks a target and sets the agent walking; Tick follows the target until the agent is within its
 * stopping distance, and the first strike lands there. Each finished timer interval then decides
 * whether to strike again, chase, or turn from a dead player to a gate. When health runs out,
 * listeners are told first, a swelling tween plays, and its completion pays the coins and hands
 * the unit back. Units are reused, so Reset has to undo all that a former life left behind.
 */
#include "game/defence/AIEnemyBase.h"

#include "game/items/CollectableItemsFactory.h"
#include "game/points/MoneyStorePoint.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/defence/AIFactory.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FxFactory.h"
#include "game/points/BasePointView.h"
#include "game/points/PointsFactory.h"
#include "game/units/PlayerView.h"

namespace game {

namespace {
// Distance along the floor, with height left out: from (0, 0, 0) to (3, 5, 4) it is 5, where the
// full distance would be about 7.07.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void AIEnemyBase::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f.Ref("_agent", _agent);
    f.Enum("_targetType", _targetType);
    f.Enum("_sideType", _sideType);
}

void AIEnemyBase::Construct(engine::Container& container) {
    BaseUnitView::Construct(container);
    _factory = container.Resolve<AIFactory>();
    _fx = container.Resolve<FxFactory>();
    _points = container.Resolve<PointsFactory>();
    _items = container.Resolve<CollectableItemsFactory>();
    _player = container.Resolve<PlayerView>();
}

void AIEnemyBase::Init() {
    BaseUnitView::Init();
    // An agent already set through the described fields is kept; the owner is searched only when
    // there is none.
    if (!_agent) _agent = Owner()->GetComponent<engine::NavAgent>();
    if (!GetAnimator()) SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
}

void AIEnemyBase::Reset() {
    // A swell still running from the last life would end in Die and remove the unit while it is in
    // use again, so it is stopped before anything else.
    _tweenSequence.Kill();
    _state = static_cast<int>(EnemyState::Idle);
    Idle();
    _alive = true;
    _currentTarget = nullptr;
    if (_agent) _agent->SetEnabled(false);
    // The death swell leaves the unit at 1.3 times its size.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    CreateParameters();
    if (GameParamFactory* params = Params()) {
        _startHealth = params->GetParam(this, GameParamType::Health);
        _damage = params->GetParam(this, GameParamType::Damage);
        _rewardValue = params->GetParam(this, GameParamType::Soft);
    }
    if (GameProgressFactory* progresses = Progresses()) {
        _attackProgress = &progresses->LoopedTimer(this, GameParamType::Timer, AttackInterval);
        _attackSub = _attackProgress->CompletedEvent.Subscribe([this] { CheckTarget(); });
        // The timer must not run before the enemy arrives; Attacking starts it.
        _attackProgress->Pause();
    }
    // The fraction is dropped: a Health of 12.9 gives 12. The damage below is cut the same way.
    _health = _startHealth ? static_cast<int>(_startHealth->Value) : 0;
    if (_agent) _agent->SetSpeed(Speed() ? Speed()->Value : 0.0f);
    _damageData = DamageData(_damage ? static_cast<int>(_damage->Value) : 0, false);
}

void AIEnemyBase::OnDestroy() {
    _tweenSequence.Kill();
    _attackSub.Reset();
    if (GameProgressFactory* progresses = Progresses()) progresses->RemoveProgresses(this);
    // The progress belongs to the progress factory and has just been removed there, so the pointer
    // must not be kept.
    _attackProgress = nullptr;
}

void AIEnemyBase::SetPosition(const engine::Vec3& position) {
    if (_agent) _agent->Warp(position);
    // With an agent only x and z are taken from the argument, and the height is the one the
    // transform has after the warp. If that is 0.1, asking for (2, 5, 7) gives (2, 0.1, 7).
    // Without an agent the position is used as given.
    GetTransform().SetPosition(_agent ? engine::Vec3(position.x, GetTransform().Position().y, position.z) : position);
}

IAttackTarget* AIEnemyBase::FindNearestTarget(game::TargetType type) const {
    const engine::Vec3 own = GetTransform().Position();
    IAttackTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Keeps the closest candidate so far. Null is accepted and skipped, so points that are no
    // attack target can be passed straight from the cast. The comparison is strict, so of two
    // equally near targets the first one wins.
    auto consider = [&](IAttackTarget* t) {
        if (!t || t->TargetType() != type || !t->Point()) return;
        const float d = glm::distance(own, t->Point()->Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    };
    if (type == game::TargetType::Player) consider(_player);
    if (_points)
        for (BasePointView* p : _points->GetPoints()) consider(dynamic_cast<IAttackTarget*>(p));
    return best;
}

void AIEnemyBase::StartAttack(game::TargetType type) {
    _currentTarget = FindNearestTarget(type);
    // Strikes stop while the enemy walks to its new target, and resume on arrival.
    if (_attackProgress) _attackProgress->Pause();
    if (_currentTarget) MoveToTarget();
}

void AIEnemyBase::MoveToTarget() {
    if (!_currentTarget || !_currentTarget->Point()) return;
    if (_agent) {
        // Arrival switches the agent off, so it is switched on again before it gets a destination.
        _agent->SetEnabled(true);
        _agent->SetDestination(_currentTarget->Point()->Position());
    }
    _state = static_cast<int>(EnemyState::MoveToPoint);
    Move();
    // The boss's Move does not set the unit state, so it is set here for both kinds.
    SetState(UnitState::Moving);
}

void AIEnemyBase::Move() {
    SetState(UnitState::Moving, 1.0f);
    SetAnimatorFloat(AnimationFloat::MoveSpeed, 1.0f);
}

void AIEnemyBase::Idle() { SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.0f); }

void AIEnemyBase::Tick(float) {
    if (GetEnemyState() != EnemyState::MoveToPoint || !_agent || !_currentTarget || !_currentTarget->Point()) return;
    // The destination is renewed on every tick because the target may be moving. The remaining
    // distance counts only once the path is ready, and it must be below the stopping distance:
    // with 1.5, a remainder of 1.5 walks on and 1.4 arrives.
    _agent->SetDestination(_currentTarget->Point()->Position());
    if (!_agent->PathPending() && _agent->RemainingDistance() < _agent->StoppingDistance()) OnDestinationComplete();
}

void AIEnemyBase::OnDestinationComplete() {
    if (_agent) _agent->SetEnabled(false);
    _state = static_cast<int>(EnemyState::Attacking);
    // The first strike falls on arrival, without waiting for an interval.
    Attacking();
}

void AIEnemyBase::Attacking() {
    if (!_alive || !_currentTarget) return;
    _currentTarget->TakeDamage(_damageData);
    if (_attackProgress) _attackProgress->Play();
    SetState(UnitState::Attacking);
}

// Called at the end of each attack interval. Out of reach, the timer goes back to its start and
// the chase resumes. Within reach, the target is struck again, except a player who is no longer
// alive: then the nearest gate becomes the target. A gate is struck whether it is alive or not.
void AIEnemyBase::CheckTarget() {
    if (!_alive || !_currentTarget || !_currentTarget->Point()) return;
    const float reach = _agent ? _agent->StoppingDistance() : 0.0f;
    // The agent stands on the floor; a target's point may sit higher (a gate's beam).
    if (GroundDistance(GetTransform().Position(), _currentTarget->Point()->Position()) > reach) {
        _attackProgress->Reset();
        _attackProgress->Pause();
        MoveToTarget();
        return;
    }
    SetState(UnitState::Idle);
    if (_currentTarget->Alive() || _currentTarget->TargetType() != game::TargetType::Player)
        Attacking();
    else
        StartAttack(game::TargetType::Gate);
}

void AIEnemyBase::TakeDamage(const DamageData& damageData) {
    _health -= damageData.Amount();
    // The _alive flag lets death happen once. With 5 health, hits of 3 and 4 leave 2 and then -2,
    // which kills; a further hit during the swell only lowers the number.
    if (_health <= 0 && _alive) {
        _alive = false;
        PreDieState();
    }
}

void AIEnemyBase::OnDieInvoke() {
    OnDie.Raise(this);
    // The listeners belong to this life only; left in place, they would be called again when the
    // reused unit dies.
    OnDie.Clear();
}

// OnDie goes out before the swell, so listeners hear of the death while the unit is still in the
// factory's live list. The Idle state keeps Tick from steering it during the swell.
void AIEnemyBase::PreDieState() {
    OnDieInvoke();
    if (_agent) _agent->SetEnabled(false);
    if (_attackProgress) _attackProgress->Pause();
    _state = static_cast<int>(EnemyState::Idle);
    Idle();
    _tweenSequence.Kill();
    _tweenSequence = engine::Tween::Scale(GetTransform(), GetTransform().LocalScale() * SwellScale, SwellTime)
                         .SetEase(engine::Ease::InSine)
                         .OnComplete([this] { Die(); });
}

void AIEnemyBase::Die() {
    if (_fx)
        _fx->PlayFx(FXType::EnemyExplosion, ExplosionTime, GetTransform().Position() + engine::math::Up * 0.5f,
                    {0.0f, 0.0f, 0.0f});
    // Paid before the unit is handed back, while its position is still the place of its death.
    SpawnReward();
    RemoveFromFactory();
}

// Rounds the value up to whole coins: 2.5 counts i = 0, 1, 2 and gives 3, while 3.0 also gives 3.
// Zero or less gives none.
int AIEnemyBase::RewardCoins() const {
    const float value = _rewardValue ? _rewardValue->Value : 0.0f;
    int coins = 0;
    for (int i = 0; static_cast<float>(i) < value; ++i) ++coins;
    return coins;
}

void AIEnemyBase::SpawnReward() {
    if (!_points || !_items) return;
    // The coins go to the nearest store of money (premium stores take other currency).
    const engine::Vec3 own = GetTransform().Position();
    MoneyStorePoint* store = nullptr;
    float best = 0;
    for (BasePointView* p : _points->GetPoints()) {
        if (p->Type() != PointType::MoneyStore) continue;
        auto* s = dynamic_cast<MoneyStorePoint*>(p);
        if (!s || s->Currency() != GameParamType::Soft) continue;
        const float d = glm::distance(own, s->GetTransform().Position());
        // The first fitting store is taken whatever its distance, so the starting value of best is
        // never compared.
        if (!store || d < best) {
            best = d;
            store = s;
        }
    }
    if (!store) return;
    for (int i = RewardCoins(); i > 0; --i) store->PayIn(own);
}

// Virtual because each kind of enemy has its own live list and pool in the factory.
void AIEnemyBase::RemoveFromFactory() {
    OnDie.Clear();
    if (_factory) _factory->RemoveBaseEnemy(this);
}

}  // namespace game
