/*
 * Implements the obstacle shapes on the XZ plane: the factories fill in a shape, Contains tests
 * one point exactly, and Bounds gives a rectangle enclosing that same area for a non-negative
 * inflation.
 */
#include "engine/nav/NavObstacle.h"

#include <cmath>

namespace engine {

NavObstacle NavObstacle::Box(const Vec3& center, const Vec3& halfExtents, float yawDegrees) {
    NavObstacle o;
    o.shape = Shape::Box;
    o.center = center;
    o.halfExtents = halfExtents;
    o.yaw = yawDegrees;
    return o;
}

NavObstacle NavObstacle::Circle(const Vec3& center, float radius) {
    NavObstacle o;
    o.shape = Shape::Circle;
    o.center = center;
    o.radius = radius;
    return o;
}

bool NavObstacle::Contains(float x, float z, float inflate) const {
    float dx = x - center.x, dz = z - center.z;
    if (shape == Shape::Circle) {
        float r = std::fabs(radius) + inflate;
        return dx * dx + dz * dz <= r * r;
    }
    // Into the box's own axes: its x axis is (cos, -sin), its z axis (sin, cos) for a yaw
    // that turns +Z towards +X.
    float c = std::cos(yaw * math::Deg2Rad), s = std::sin(yaw * math::Deg2Rad);
    float lx = dx * c - dz * s;
    float lz = dx * s + dz * c;
    // Distance beyond each face, 0 within it, so growth rounds the corners: with half extents 1
    // and inflate 0.5, local (1.4, 1.4) is outside, as 0.16 + 0.16 exceeds 0.25.
    float qx = std::fmax(std::fabs(lx) - std::fabs(halfExtents.x), 0.0f);
    float qz = std::fmax(std::fabs(lz) - std::fabs(halfExtents.z), 0.0f);
    return qx * qx + qz * qz <= inflate * inflate;
}

void NavObstacle::Bounds(float inflate, Vec2& min, Vec2& max) const {
    float ex, ez;
    if (shape == Shape::Circle) {
        ex = ez = std::fabs(radius);
    } else {
        float c = std::fabs(std::cos(yaw * math::Deg2Rad)), s = std::fabs(std::sin(yaw * math::Deg2Rad));
        float hx = std::fabs(halfExtents.x), hz = std::fabs(halfExtents.z);
        // Each world axis sums what both turned half sizes project onto it: hx 2 and hz 1 at 90
        // degrees give ex 1, ez 2.
        ex = hx * c + hz * s;
        ez = hx * s + hz * c;
    }
    min = Vec2(center.x - ex - inflate, center.z - ez - inflate);
    max = Vec2(center.x + ex + inflate, center.z + ez + inflate);
}

}  // namespace engine
