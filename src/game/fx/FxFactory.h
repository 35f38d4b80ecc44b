#pragma once
// Plays pooled particle effects by kind and takes each back after the time it was given.
//
//   fx.PlayFx(FXType::EnemyExplosion, 2.0f, enemy->Position(), {0, 0, 0});
//
// The return is one deferred call, so it runs on game time and only in play. A level change
// clears deferred calls; the effects still out then are taken back with the level.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "engine/pool/ScenePool.h"
#include "game/base/ITickableSystem.h"
#include "game/fx/FXType.h"

namespace engine {
class Container;
class Transform;
}  // namespace engine

namespace game {

class LevelSystem;
class UniversalFx;

class FxFactory : public ITickableSystem {
public:
    using Pool = engine::ScenePool<engine::Component>;

    // The "UniversalFx" pool of the scene root and the level system.
    void Construct(engine::Container& container);
    void Construct(Pool* pool, LevelSystem* levels);

    // Takes an effect set to `fxType`, places it (rotation in Euler degrees), parents it
    // under `parent` when one is given, plays it and returns it to the pool `time` seconds
    // later. None without a pool.
    UniversalFx* PlayFx(FXType fxType, float time, const engine::Vec3& position, const engine::Vec3& rotation,
                        engine::Transform* parent = nullptr);
    // Back to the pool, unless it no longer exists (or was already returned).
    void RemoveFx(const engine::WeakRef<UniversalFx>& fx);

    void Tick(float deltaTime) override {}

    // Effects out of the pool now.
    std::size_t LiveCount() const;

private:
    void OnDestroyLevel();

    Pool* _pool = nullptr;
    std::vector<engine::WeakRef<UniversalFx>> _live;
    engine::ScopedSubscription _destroyLevel, _playLevel;
};

}  // namespace game
