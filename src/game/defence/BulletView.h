#pragma once
// A pooled projectile. Run() sends it off; the first collider its trigger touches gets
// the damage (when it is an attack target) and the bullet goes back to its factory, as it
// also does when its lifetime runs out. Which colliders it can touch is the physics layer
// matrix's business.
//
//   BulletView* b = bullets.Spawn(BulletType::Base);
//   b->GetTransform().SetPositionAndRotation(muzzle, turn);
//   b->SetDamageData(damage);
//   b->Run(forward, 30.0f);
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/base/DamageData.h"
#include "game/defence/BulletType.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class BulletFactory;
class FxFactory;

class BulletView : public engine::Component {
public:
    void Construct(engine::Container& container) override;
    void Init() override;
    // Pool re-arming: still, collider off.
    void Reset() override { Ground(); }
    virtual void Run(const engine::Vec3& direction, float speed);
    // Still, back to the factory; a bullet not in flight is left alone.
    virtual void Remove();
    void Tick(float deltaTime) override {}
    // Kept as a copy: a shooter may be gone (a level torn down) before its bullet lands.
    virtual void SetDamageData(const DamageData& data) { _damageData = data; }

    BulletType Type() const { return _type; }
    bool Flying() const { return _flying; }
    // Counts the flight down; true once the lifetime is over. Called by the factory.
    bool Age(float deltaTime);

    // For bullets built in code rather than from the template.
    void SetParts(engine::Rigidbody* body, engine::Collider* collider) {
        _rigidbody = body;
        _collider = collider;
    }
    void SetFactory(BulletFactory* bullets) { _factory = bullets; }
    void SetFx(FxFactory* fx) { _fx = fx; }
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // At rest: not flying, no speed, the collider off.
    void Ground();
    void OnTouch(engine::Collider& other);

    BulletType _type = BulletType::Base;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Collider* _collider = nullptr;
    float _destroyDelay = 4.0f;
    DamageData _damageData{0, false};
    float _left = 0.0f;
    bool _flying = false;

    BulletFactory* _factory = nullptr;
    FxFactory* _fx = nullptr;
    engine::ScopedSubscription _touch;
};

}  // namespace game
