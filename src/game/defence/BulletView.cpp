/*
 * Carries a bullet from rest to flight and back. Run starts the flight, a touch or the factory's
 * countdown ends it through Remove, and the flying flag shared by these methods makes sure that
 * each flight ends once.
 */
#include "game/defence/BulletView.h"

#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/base/DamageData.h"
#include "game/base/IAttackTarget.h"
#include "game/defence/BulletFactory.h"
#include "game/fx/FXType.h"
#include "game/fx/FxFactory.h"

namespace game {

void BulletView::DescribeFields(engine::FieldVisitor& f) {
    f("_type", _type);
    f.Ref("_rigidbody", _rigidbody);
    f.Ref("_collider", _collider);
    f("_destroyDelay", _destroyDelay);
}

void BulletView::Construct(engine::Container& container) {
    _factory = container.Resolve<BulletFactory>();
    _fx = container.Resolve<FxFactory>();
}

void BulletView::Init() {
    if (_collider) _touch = _collider->OnTriggerEnter.Subscribe([this](engine::Collider& other) { OnTouch(other); });
    Ground();
}

void BulletView::Ground() {
    _flying = false;
    if (_rigidbody) _rigidbody->SetVelocity(engine::Vec3(0.0f));
    if (_collider) _collider->SetEnabled(false);
}

// The direction should have unit length, as it is multiplied by the speed unchanged. Each run
// starts with the full lifetime again.
void BulletView::Run(const engine::Vec3& direction, float speed) {
    if (_rigidbody) _rigidbody->SetVelocity(direction * speed);
    if (_collider) _collider->SetEnabled(true);
    _left = _destroyDelay;
    _flying = true;
}

// With a delay of 4 and steps of 0.5 seconds, the eighth call reaches 0 and returns true.
bool BulletView::Age(float deltaTime) {
    if (!_flying) return false;
    _left -= deltaTime;
    return _left <= 0.0f;
}

void BulletView::Remove() {
    if (!_flying) return;
    // Cleared before the factory is called, so a second Remove in the same frame cannot return the
    // bullet twice.
    _flying = false;
    if (_rigidbody) _rigidbody->SetVelocity(engine::Vec3(0.0f));
    if (_factory) _factory->Remove(this, _type);
}

void BulletView::OnTouch(engine::Collider& other) {
    // Remove leaves the collider enabled, so another touch can still arrive after the flight has
    // ended; it must not deal damage again.
    if (!_flying) return;
    if (_fx) _fx->PlayFx(FXType::BulletHit, 0.2f, Owner()->GetTransform().Position(), engine::Vec3(0.0f));
    // The compound's weapons shoot enemies: their bullets stop at our own gates and people
    // without hurting them.
    if (auto* target = other.Owner()->GetComponentInParent<IAttackTarget>(); target && target->SideType() != SideType::Player) {
        target->TakeDamage(_damageData);
        if (_factory) _factory->ReportHit(target);
    }
    Remove();
}

}  // namespace game
