/*
 * Holds a sphere's unscaled radius and works out the world-space shape from it on request.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void SphereCollider::DescribeFields(FieldVisitor& f) {
    Collider::DescribeFields(f);
    f("_radius", _radius);
}

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    Changed();
}

Shape SphereCollider::BuildShape(const Vec3& worldCentre, const Vec3& s, const Vec3&, const Vec3&) const {
    // Radius 0.5 under scale (1, 3, 2) gives 1.5; the stored radius stays unscaled.
    return Shape::Round(worldCentre, _radius * std::fmax(s.x, std::fmax(s.y, s.z)));
}

}  // namespace engine
