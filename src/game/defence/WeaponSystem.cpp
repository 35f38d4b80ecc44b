/*
 * Picks a target for a weapon in two passes: the physics world gathers nearby enemy colliders,
 * then the squared distance to each target's Point() decides. All distances stay squared except
 * the sphere's radius, so a reach of 200 gives a sphere of about 14.1 units.
 */
#include "game/defence/WeaponSystem.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/base/IAttackTarget.h"
#include "game/defence/DefenceLayers.h"

namespace game {

void WeaponSystem::Construct(engine::Container& container) { _physics = container.Resolve<engine::PhysicsWorld>(); }

IAttackTarget* WeaponSystem::TryGetAvailableTarget(const engine::Vec3& position, float radius) {
    if (!_physics || radius < 0.0f) return nullptr;
    // The sphere gathers colliders that reach into it; the exact test is on Point().
    _physics->OverlapSphere(position, std::sqrt(radius), _near, engine::LayerBit(EnemyLayer), true);
    IAttackTarget* best = nullptr;
    float bestSq = 0.0f;
    for (engine::Collider* c : _near) {
        auto* target = c->Owner()->GetComponentInParent<IAttackTarget>();
        if (!target) continue;
        engine::Transform* point = target->Point();
        if (!point) continue;
        const engine::Vec3 d = point->Position() - position;
        const float sq = glm::dot(d, d);
        // With <= a later collider replaces an equally distant one.
        if (!best || sq <= bestSq) {
            best = target;
            bestSq = sq;
        }
    }
    // A collider can touch the sphere while its Point() lies outside the reach. If even the
    // nearest is too far, so are the rest.
    return best && bestSq <= radius ? best : nullptr;
}

}  // namespace game
