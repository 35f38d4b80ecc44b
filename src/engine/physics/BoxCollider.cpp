#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void BoxCollider::DescribeFields(FieldVisitor& f) {
    Collider::DescribeFields(f);
    f("_size", _size);
}

void BoxCollider::SetSize(const Vec3& size) {
    if (size == _size) return;
    _size = size;
    Changed();
}

Shape BoxCollider::BuildShape(const Vec3& worldCentre, const Vec3& scale, const Vec3& f, const Vec3& r) const {
    Vec2 forward(f.x, f.z);
    // Pitched straight up or down: the right axis still gives the yaw.
    if (glm::dot(forward, forward) < 1e-6f * glm::dot(f, f)) forward = Vec2(-r.z, r.x);
    return Shape::Box(worldCentre, glm::abs(_size * scale) * 0.5f, forward);
}

}  // namespace engine
