/*
 * Adds a health bar to the ordinary enemy's life. Reset takes a bar from the UI factory, Tick
 * carries it along with the unit, TakeDamage lowers it and shows it on the first hit, and removal
 * gives it back. Without a UI factory there is no bar and the boss fights as usual.
 */
#include "game/defence/AIEnemyBoss.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/defence/AIFactory.h"
#include "game/ui/HealthBarView.h"
#include "game/ui/UIFactory.h"

namespace game {

void AIEnemyBoss::DescribeFields(engine::FieldVisitor& f) {
    AIEnemyBase::DescribeFields(f);
    f("_healthBarOffset", _healthBarOffset);
}

void AIEnemyBoss::Reset() {
    // Runs first because it sets _health, from which the bar is filled below.
    AIEnemyBase::Reset();
    // A bar still held from an earlier life is returned before the pointer is overwritten.
    ReleaseHealthBar();
    if (UIFactory* ui = GetUIFactory()) _healthBar = ui->SpawnHealthBar(GetTransform().Position() + _healthBarOffset);
    if (_healthBar) {
        _healthBar->SetTarget(static_cast<float>(_health));
        _healthBar->SetValue(static_cast<float>(_health));
        _healthBar->Change(0.0f);
        _healthBar->Deactivate();
    }
    _healthBarShown = false;
}

void AIEnemyBoss::Tick(float deltaTime) {
    AIEnemyBase::Tick(deltaTime);
    if (_healthBar) _healthBar->UpdatePosition(GetTransform().Position() + _healthBarOffset);
}

void AIEnemyBoss::Move() {
    if (engine::Animator* a = GetAnimator()) a->Play("Movement");
    SetAnimatorFloat(AnimationFloat::MoveSpeed, 0.5f);
}

void AIEnemyBoss::TakeDamage(const DamageData& damageData) {
    AIEnemyBase::TakeDamage(damageData);
    if (!_healthBar) return;
    // Change takes a difference, so a hit of 4 passes -4. After a deadly hit the bar is still
    // held, since it is released only when the swell has ended.
    _healthBar->Change(-static_cast<float>(damageData.Amount()));
    if (!_healthBarShown) {
        _healthBar->Activate();
        _healthBarShown = true;
    }
}

void AIEnemyBoss::ReleaseHealthBar() {
    if (_healthBar)
        if (UIFactory* ui = GetUIFactory()) ui->RemoveHealthBar(_healthBar);
    _healthBar = nullptr;
    _healthBarShown = false;
}

void AIEnemyBoss::RemoveFromFactory() {
    OnDie.Clear();
    ReleaseHealthBar();
    if (Factory()) Factory()->RemoveBossEnemy(this);
}

void AIEnemyBoss::OnDestroy() {
    AIEnemyBase::OnDestroy();
    _healthBar = nullptr;
}

}  // namespace game
