#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    if (size == _size) return;
    _size = size;
    Changed();
}

Shape BoxCollider::BuildShape(const Vec3& worldCentre, const Vec3& scale, const Quat& rotation) const {
    Vec3 f = rotation * math::Forward;
    Vec2 forward(f.x, f.z);
    if (glm::dot(forward, forward) < 1e-8f) {
        // Pitched straight up or down: the right axis still gives the yaw.
        Vec3 r = rotation * math::Right;
        forward = Vec2(-r.z, r.x);
    }
    return Shape::Box(worldCentre, glm::abs(_size * scale) * 0.5f, forward);
}

}  // namespace engine
