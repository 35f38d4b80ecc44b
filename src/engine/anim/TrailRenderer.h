#pragma once
// The recent path of a moving object (a bullet, the player) for a renderer to draw as a
// ribbon. Each step ages the points, drops those older than `time` and, while emitting,
// records the object's world position once it has moved minVertexDistance from the newest
// point. The ribbon runs from the oldest point through the newest to the object itself.
// The ring is allocated once for maxPoints; when full, the oldest point makes room.
#include <vector>

#include "engine/anim/AnimComponent.h"
#include "engine/math/Math.h"

namespace engine {

class TrailRenderer : public AnimComponent {
public:
    struct Point {
        Vec3 position{0.0f};
        float age = 0;
    };

    bool emitting = true;
    float time = 5;  // seconds a point lasts
    float minVertexDistance = 0.1f;
    // At the head (age 0) and at the tail (age `time`).
    float startWidth = 1, endWidth = 1;
    Vec4 startColor{1.0f}, endColor{1.0f};
    int maxPoints = 256;

    void Clear() { _count = 0; }
    int PointCount() const { return _count; }
    // 0 is the oldest point; out of range answers a point at the origin.
    const Point& GetPoint(int i) const;
    // Width and colour of a point of that age.
    float WidthAt(float age) const;
    Vec4 ColorAt(float age) const;

    void Tick(float deltaTime) override;

    // unscaledTime, emitting, time, minVertexDistance, startWidth, endWidth, startColor,
    // endColor, maxPoints.
    void DescribeFields(FieldVisitor& f) override;

private:
    Point& At(int i) { return _ring[static_cast<std::size_t>((_first + i) % static_cast<int>(_ring.size()))]; }

    std::vector<Point> _ring;
    int _first = 0;  // ring index of the oldest point
    int _count = 0;
};

}  // namespace engine
