/*
 * Finds a target in range and fires bullets at it without input, driven by three looped timers.
 * One searches for a target every second, one tries every half second to start firing, and the
 * third fires a shot each time it completes. They work together through _currentTarget and through
 * their paused state, which shows whether firing still has to be started. Init must follow
 * Construct, because it makes the timers from the resolved factory.
 */
#include "game/defence/WeaponItem.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/base/DamageData.h"
#include "game/base/IAttackTarget.h"
#include "game/core/LevelSystem.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/SmallBullet.h"
#include "game/defence/WeaponSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/fx/FXType.h"
#include "game/fx/FxFactory.h"
#include "game/units/PlayerView.h"

namespace game {

void WeaponItem::DescribeFields(engine::FieldVisitor& f) {
    f("_bulletPoint", _bulletPoint);
    f("_rotateObject", _rotateObject);
    f("_shootRadius", _shootRadius);
}

void WeaponItem::Construct(engine::Container& c) {
    _bullets = c.Resolve<BulletFactory>();
    _fx = c.Resolve<FxFactory>();
    _progresses = c.Resolve<GameProgressFactory>();
    _params = c.Resolve<GameParamFactory>();
    _levels = c.Resolve<LevelSystem>();
    _weapons = c.Resolve<WeaponSystem>();
}

void WeaponItem::Init() {
    // The search timer is created last and doubles as the mark that Init has run, so a second call
    // adds no further listeners.
    if (!_progresses || _checkTargetProgress) return;
    _player = Owner()->GetComponentInParent<PlayerView>();
    _shootInterval = &_progresses->LoopedTimer(this, GameParamType::Timer, 0.5f);
    _shootInterval->Reset();
    _shootInterval->Pause();
    _shootInterval->CompletedEvent.Listen([this] { TryShoot(); });
    _shootProgress = &_progresses->LoopedTimer(this, GameParamType::AttackSpeed, 0.4f);
    _shootProgress->Reset();
    _shootProgress->Pause();
    _shootProgress->CompletedEvent.Listen([this] { Shoot(); });
    _shootProgress->PlayEvent.Listen([this] { ShowGun(true); });
    _shootProgress->UpdatedEvent.Listen([this] { Aim(); });
    _checkTargetProgress = &_progresses->LoopedTimer(this, GameParamType::None, 1.0f);
    _checkTargetProgress->Reset();
    _checkTargetProgress->CompletedEvent.Listen([this] { CheckTarget(); });
    ShowGun(false);

    // A weapon with no PlayerView above it gets neither subscription, and its damage and fire rate
    // then come only from outside calls to SetWeaponParams.
    if (_player) {
        _respawn = _player->OnRespawn.Subscribe([this](IAttackTarget*) { ResetShootingAfterDead(); });
        if (_levels)
            _levelLoaded = _levels->OnLoadedLevel.Subscribe([this] {
                const GameParam* speed = _params ? _params->GetParam(_player, GameParamType::AttackSpeed) : nullptr;
                SetWeaponParams(&_player->Damage(), speed ? speed->Value : 0.4f);
                // A death whose respawn the old level's end cancelled must not keep the gun dead.
                ResetShootingAfterDead();
            });
    }
}

// Only the pointer is kept and it is read at each shot, so the DamageData must stay alive while
// the weapon uses it. Before Init the speed is dropped, as there is no timer to take it.
void WeaponItem::SetWeaponParams(const DamageData* damageData, float attackSpeed) {
    _damageData = damageData;
    if (_shootProgress) _shootProgress->SetTarget(attackSpeed);
}

// Resuming the search is enough: Shoot left the interval timer paused, so the next target found
// starts it and the firing again.
void WeaponItem::ResetShootingAfterDead() {
    if (_checkTargetProgress) _checkTargetProgress->Play();
}

void WeaponItem::Hold(IAttackTarget* target) {
    _targetDie.Unsubscribe();
    _currentTarget = target;
    if (target)
        _targetDie = target->OnDie.Subscribe([this](IAttackTarget*) {
            _targetDie.Unsubscribe();
            CheckTarget();
        });
}

void WeaponItem::CheckTarget() {
    IAttackTarget* target = _weapons ? _weapons->TryGetAvailableTarget(GetTransform().Position(), _shootRadius) : nullptr;
    if (target) {
        Hold(target);
        // Paused means firing has not begun or the player died, so the first shot is tried at
        // once. Otherwise the running interval picks up the new target at its next round.
        if (_shootInterval && _shootInterval->IsPaused()) {
            _shootInterval->Play();
            TryShoot();
        }
        return;
    }
    // Losing a target takes two steps. The first empty search only forgets it; the next one, a
    // second later if no target turns up, hides the gun and ends the player's shooting.
    if (_currentTarget) {
        _targetDie.Unsubscribe();
    } else {
        ShowGun(false);
        if (_player) _player->StopShooting();
    }
    _currentTarget = nullptr;
}

void WeaponItem::TryShoot() {
    // A shot timer that is already running is left alone, so the half-second retries add no extra
    // shots between its rounds.
    if (_shootProgress && _shootProgress->IsPaused() && _currentTarget) {
        _shootProgress->Play();
        Shoot();
    }
}

void WeaponItem::Shoot() {
    if (!_shootProgress) return;
    // Death is noticed at the next shot, not when it happens. All three timers stop here, and the
    // search stays stopped until a respawn or a level load.
    if (_player && !_player->Alive()) {
        _checkTargetProgress->Pause();
        _shootInterval->Pause();
        _shootProgress->Reset();
        _shootProgress->Pause();
        ShowGun(false);
        return;
    }
    if (!_currentTarget) {
        _shootProgress->Reset();
        _shootProgress->Pause();
        return;
    }
    Aim();
    SmallBullet* bullet = _bullets ? _bullets->Spawn(BulletType::Base) : nullptr;
    if (!bullet) return;
    engine::Transform& muzzle = _bulletPoint ? *_bulletPoint : GetTransform();
    const engine::Quat turn = _rotateObject ? _rotateObject->Rotation() : GetTransform().Rotation();
    bullet->GetTransform().SetPositionAndRotation(muzzle.Position(), turn);
    if (_damageData) bullet->SetDamageData(*_damageData);
    bullet->Run(muzzle.Forward(), BulletSpeed);
    if (_fx) _fx->PlayFx(FXType::BulletShoot, 0.2f, muzzle.Position(), muzzle.EulerAngles(), &muzzle);
    if (_player && !_player->IsPlayerStartShooting()) _player->StartShooting();
}

void WeaponItem::Aim() {
    if (!_rotateObject || !_currentTarget || !_currentTarget->Point()) return;
    // Only the yaw is turned and height is ignored. A target straight along +x gives atan2(1, 0),
    // 90 degrees, and one along +z gives 0. Directly above or below there is no heading, so the
    // last one stays.
    const engine::Vec3 d = _currentTarget->Point()->Position() - _rotateObject->Position();
    if (d.x == 0.0f && d.z == 0.0f) return;
    _rotateObject->SetRotation(engine::math::Euler(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
}

void WeaponItem::ShowGun(bool show) {
    // When the rotating part is the weapon's own object it is never switched off, since that would
    // deactivate the weapon along with it.
    if (_rotateObject && _rotateObject->Owner() != Owner()) _rotateObject->Owner()->SetActive(show);
}

void WeaponItem::OnDestroy() {
    _targetDie.Unsubscribe();
    _levelLoaded.Reset();
    _respawn.Reset();
    // The timers' listeners capture this weapon, so the timers are removed with it, and the
    // cleared pointers make later calls skip them.
    if (_progresses) _progresses->RemoveProgresses(this);
    _shootInterval = _shootProgress = _checkTargetProgress = nullptr;
}

}  // namespace game
