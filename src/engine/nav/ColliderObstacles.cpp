/*
 * Reduces a collider's world shape to a box or circle obstacle and registers those of a subtree
 * with a grid. Shapes other than boxes become circles.
 */
#include "engine/nav/ColliderObstacles.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

NavObstacle ObstacleOf(const Collider& collider) {
    Shape s = collider.WorldShape();
    if (s.kind == Shape::Kind::Box) {
        // Same argument order as math::YawOf: an axis of (1, 0) gives 90 degrees.
        float yaw = std::atan2(s.axisZ.x, s.axisZ.y) * math::Rad2Deg;
        return NavObstacle::Box(s.centre, s.halfExtents, yaw);
    }
    return NavObstacle::Circle(s.centre, s.radius);
}

std::vector<NavGrid::ObstacleId> AddStaticColliders(NavGrid& grid, const GameObject& root) {
    std::vector<NavGrid::ObstacleId> ids;
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->IsTrigger()) continue;
        const Rigidbody* body = c->AttachedRigidbody();
        if (body && !body->IsKinematic()) continue;
        NavObstacle o = ObstacleOf(*c);
        // Switched-off colliders are added too, so they have an id like the others.
        o.enabled = c->Enabled() && c->Owner()->ActiveInHierarchy();
        ids.push_back(grid.AddObstacle(o));
    }
    return ids;
}

}  // namespace engine
