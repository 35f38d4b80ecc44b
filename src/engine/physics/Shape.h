#pragma once
// The world-space form of a collider that the overlap tests read. A shape is either round
// (a vertical core segment swept by a radius: spheres and upright capsules) or a box turned
// about Y only. Both keep their height as a plain interval, so every test splits into a
// ground-plane part and a height part and stays exact without general 3D machinery.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct Shape {
    enum class Kind : std::uint8_t { Round, Box };

    Kind kind = Kind::Round;
    Vec3 centre{0.0f};
    float radius = 0.0f;       // Round
    float halfSegment = 0.0f;  // Round: half length of the vertical core (0 for a sphere)
    Vec3 halfExtents{0.0f};    // Box
    // Box: its local X and Z axes on the ground plane, as (world x, world z).
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisZ{0.0f, 1.0f};

    static Shape Round(const Vec3& centre, float radius, float halfSegment = 0.0f);
    // forwardXZ: the box's forward direction on the ground plane (any length but zero).
    static Shape Box(const Vec3& centre, const Vec3& halfExtents, const Vec2& forwardXZ);

    Bounds GetBounds() const;
    // Lowest and highest point.
    float Bottom() const;
    float Top() const;

    // Strict overlap: shapes that only touch do not overlap.
    bool Overlaps(const Shape& other) const;
    // Distance from a point to the shape, 0 inside it.
    float Distance(const Vec3& point) const;
    // First hit of a ray (unit direction) from outside within maxDistance; a ray that starts
    // inside the shape does not hit it.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;
    // On the ground plane: the shift that takes a circle out of this shape (its footprint),
    // zero when it does not go deeper than `slop`.
    Vec2 PushOut(const Vec2& circleCentre, float circleRadius, float slop) const;
};

}  // namespace engine
