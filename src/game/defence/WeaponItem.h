#pragma once
// The player's small automatic gun, on an object under the player. Every second it looks
// for the nearest enemy within _shootRadius (a squared distance) and, while it holds one,
// fires the player's damage every AttackSpeed seconds, without ammunition. It shows itself
// while firing and hides, telling the player to stop shooting, when nothing is in reach.
//
// The player's damage record and attack speed arrive with SetWeaponParams; when a level has
// loaded the gun takes them from the player itself.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/economy/IGameProgress.h"

namespace engine {
class Transform;
}

namespace game {

class BulletFactory;
class DamageData;
class FxFactory;
class GameParamFactory;
class GameProgress;
class GameProgressFactory;
class IAttackTarget;
class LevelSystem;
class PlayerView;
class WeaponSystem;

class WeaponItem : public engine::Component, public IGameProgress {
public:
    static constexpr float BulletSpeed = 30.0f;

    void Construct(engine::Container& container) override;
    void Init() override;
    void OnDestroy() override;

    // `damageData` is the player's own record and must outlive the gun.
    void SetWeaponParams(const DamageData* damageData, float attackSpeed);
    // After a respawn: the target checks run again.
    void ResetShootingAfterDead();

    IAttackTarget* CurrentTarget() const { return _currentTarget; }
    float ShootRadius() const { return _shootRadius; }
    void SetShootRadius(float squared) { _shootRadius = squared; }
    // For guns built in code rather than from the template.
    void SetParts(engine::Transform* bulletPoint, engine::Transform* rotateObject) {
        _bulletPoint = bulletPoint;
        _rotateObject = rotateObject;
    }

    // _bulletPoint, _rotateObject, _shootRadius.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void CheckTarget();
    void TryShoot();
    void Shoot();
    void Aim();
    void ShowGun(bool show);
    void Hold(IAttackTarget* target);

    BulletFactory* _bullets = nullptr;
    FxFactory* _fx = nullptr;
    GameProgressFactory* _progresses = nullptr;
    GameParamFactory* _params = nullptr;
    LevelSystem* _levels = nullptr;
    WeaponSystem* _weapons = nullptr;
    PlayerView* _player = nullptr;

    engine::Transform* _bulletPoint = nullptr;
    engine::Transform* _rotateObject = nullptr;
    float _shootRadius = 49.0f;
    const DamageData* _damageData = nullptr;
    IAttackTarget* _currentTarget = nullptr;
    engine::Subscription _targetDie;
    GameProgress* _shootInterval = nullptr;
    GameProgress* _shootProgress = nullptr;
    GameProgress* _checkTargetProgress = nullptr;
    engine::ScopedSubscription _levelLoaded, _respawn;
};

}  // namespace game
