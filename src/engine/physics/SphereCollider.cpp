#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    Changed();
}

Shape SphereCollider::BuildShape(const Vec3& worldCentre, const Vec3& scale, const Quat&) const {
    Vec3 s = glm::abs(scale);
    return Shape::Round(worldCentre, _radius * std::fmax(s.x, std::fmax(s.y, s.z)));
}

}  // namespace engine
