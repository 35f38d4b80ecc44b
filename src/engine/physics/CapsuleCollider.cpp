/*
 * Scales radius and height into a world-space shape, rebuilt at the physics world's next sync
 * after either changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void CapsuleCollider::DescribeFields(FieldVisitor& f) {
    Collider::DescribeFields(f);
    f("_radius", _radius);
    f("_height", _height);
}

void CapsuleCollider::SetRadius(float radius) {
    // Changed() would take a resting collider out of the resting grid even for an equal value.
    if (radius == _radius) return;
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height) return;
    _height = height;
    Changed();
}

Shape CapsuleCollider::BuildShape(const Vec3& worldCentre, const Vec3& s, const Vec3&, const Vec3&) const {
    float r = _radius * std::fmax(s.x, s.z);
    float h = _height * s.y;
    // Half the distance between cap centres: at scale 1, height 2 and radius 0.5 give 0.5.
    return Shape::Round(worldCentre, r, std::fmax(0.0f, h * 0.5f - r));
}

}  // namespace engine
