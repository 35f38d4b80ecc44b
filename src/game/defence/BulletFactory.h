#pragma once
// Bullets in flight, taken from and returned to the "SmallBullet" pool; each frame it
// returns those whose lifetime is over.
#include <vector>

#include "engine/core/Event.h"
#include "engine/pool/ScenePool.h"
#include "game/base/ITickableSystem.h"
#include "game/defence/BulletType.h"

namespace engine {
class Container;
class PhysicsWorld;
}

namespace game {

class BulletView;
class IAttackTarget;
class SmallBullet;

class BulletFactory : public ITickableSystem {
public:
    using Pool = engine::ScenePool<engine::Component>;

    engine::Event<> OnShot;                // a bullet was handed out to be fired
    engine::Event<IAttackTarget*> OnHit;   // a bullet struck a target it may hurt

    void Construct(engine::Container& container);
    void Construct(Pool* pool) { _pool = pool; }
    // The layer matrix of bullets: they touch enemies and solid scenery on layer 0 only.
    static void SetUpLayers(engine::PhysicsWorld& world);

    // A bullet from the pool, counted in flight; every type yields a SmallBullet. None
    // without a pool.
    SmallBullet* Spawn(BulletType type);
    // Out of the flight list and back to the pool; a bullet not in flight is refused.
    bool Remove(BulletView* bullet, BulletType type);
    // A bullet of this factory struck `target`.
    void ReportHit(IAttackTarget* target) { OnHit.Raise(target); }
    void Tick(float deltaTime) override;

    const std::vector<BulletView*>& Items() const { return _items; }

private:
    Pool* _pool = nullptr;
    std::vector<BulletView*> _items;
    std::vector<BulletView*> _expired;
};

}  // namespace game
