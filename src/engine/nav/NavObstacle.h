#pragma once
// A static shape that blocks walking, in world XZ (heights are ignored). The game turns its
// static colliders into these and hands them to NavGrid, which grows each one by the agent
// radius so that agents can be treated as points.
#include "engine/math/Math.h"

namespace engine {

struct NavObstacle {
    enum class Shape { Box = 0, Circle = 1 };

    Shape shape = Shape::Box;
    Vec3 center{0.0f};         // world position; y is ignored
    Vec3 halfExtents{0.5f};    // box: half size along its own x and z; y is ignored
    float yaw = 0.0f;          // box: turn about Y in degrees, as a transform's Euler y
    float radius = 0.5f;       // circle
    bool enabled = true;       // a disabled obstacle blocks nothing (an open door)

    static NavObstacle Box(const Vec3& center, const Vec3& halfExtents, float yawDegrees = 0.0f);
    static NavObstacle Circle(const Vec3& center, float radius);

    // Whether the world point (x, z) lies within `inflate` metres of the shape.
    bool Contains(float x, float z, float inflate = 0.0f) const;
    // World bounds on the ground plane grown by `inflate` (Vec2 holds x and z).
    void Bounds(float inflate, Vec2& min, Vec2& max) const;
};

}  // namespace engine
