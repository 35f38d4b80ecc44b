/*
 * Lends out pooled bullets and keeps the ones in flight in a list that Tick walks each frame. A
 * bullet ends its own flight, and its Remove calls back into the factory's Remove, which takes it
 * off the list and returns it to the pool.
 */
#include "game/defence/BulletFactory.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ScenePools.h"
#include "game/defence/DefenceLayers.h"
#include "game/defence/SmallBullet.h"

namespace game {

void BulletFactory::Construct(engine::Container& container) {
    if (auto* pools = container.Resolve<engine::ScenePools>()) _pool = pools->Find("SmallBullet");
    if (auto* world = container.Resolve<engine::PhysicsWorld>()) SetUpLayers(*world);
}

void BulletFactory::SetUpLayers(engine::PhysicsWorld& world) {
    // Bullets meet enemies and the solid scenery on the default layer only: they fly over the
    // compound's own walls and gate (RampartLayer).
    for (int layer = 0; layer < engine::LayerCount; ++layer)
        world.IgnoreLayerCollision(BulletLayer, layer, layer != 0 && layer != EnemyLayer);
}

SmallBullet* BulletFactory::Spawn(BulletType) {
    if (!_pool) return nullptr;
    auto* bullet = dynamic_cast<SmallBullet*>(_pool->Spawn());
    if (!bullet) return nullptr;
    // The bullet finds its way back to this list through the factory pointer.
    bullet->SetFactory(this);
    _items.push_back(bullet);
    OnShot.Raise();
    return bullet;
}

bool BulletFactory::Remove(BulletView* bullet, BulletType type) {
    if (type != BulletType::Base) return false;
    // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    auto it = std::find(_items.begin(), _items.end(), bullet);
    if (it == _items.end()) return false;
    *it = _items.back();
    _items.pop_back();
    _pool->Despawn(bullet);
    return true;
}

void BulletFactory::Tick(float deltaTime) {
    _expired.clear();
    for (BulletView* b : _items) {
        b->Tick(deltaTime);
        if (b->Age(deltaTime)) _expired.push_back(b);
    }
    // Removal waits for a second loop because it reorders _items, which the loop above is still
    // walking.
    for (BulletView* b : _expired) b->Remove();
}

}  // namespace game
