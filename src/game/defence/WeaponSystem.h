#pragma once
// Finds what weapons shoot at: the nearest live enemy collider around a point. The search
// asks the physics world for the colliders on the enemy layer inside the reach, so its cost
// follows the enemies near the weapon, not every enemy alive.
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Collider;
class Container;
class PhysicsWorld;
}  // namespace engine

namespace game {

class IAttackTarget;

class WeaponSystem {
public:
    void Construct(engine::Container& container);
    void Construct(engine::PhysicsWorld* physics) { _physics = physics; }

    // The attack target (on the enemy layer) whose Point() is nearest to `position` with a
    // squared distance of at most `radius` (the reach is given squared); on a tie the one
    // whose collider joined the physics world later wins. Dying enemies still count while
    // their collider is on. None when no enemy is in reach.
    IAttackTarget* TryGetAvailableTarget(const engine::Vec3& position, float radius);

private:
    engine::PhysicsWorld* _physics = nullptr;
    std::vector<engine::Collider*> _near;  // scratch: no allocation once grown
};

}  // namespace game
