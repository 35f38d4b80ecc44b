/*
 * Keeps the trail in a fixed ring: _first and _count mark the live stretch, so dropping the oldest
 * point moves an index and no data. Tick ages the points, then expires old ones, then records the
 * owner's position, so a new point starts at age 0. Readers take points by index and pass their
 * age to WidthAt and ColorAt.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TrailRenderer::DescribeFields(FieldVisitor& f) {
    AnimComponent::DescribeFields(f);
    f("emitting", emitting);
    f("time", time);
    f("minVertexDistance", minVertexDistance);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("maxPoints", maxPoints);
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int i) const {
    static const Point none;
    if (i < 0 || i >= _count) return none;
    return const_cast<TrailRenderer*>(this)->At(i);
}

float TrailRenderer::WidthAt(float age) const {
    // With time 2, widths 1 to 0 and age 0.5, t is 0.25 and the width 0.75. A time of 0 gives the
    // tail's value instead of a division by zero.
    float t = time > 0 ? math::Clamp01(age / time) : 1;
    return startWidth + (endWidth - startWidth) * t;
}

Vec4 TrailRenderer::ColorAt(float age) const {
    float t = time > 0 ? math::Clamp01(age / time) : 1;
    return glm::mix(startColor, endColor, t);
}

void TrailRenderer::Tick(float deltaTime) {
    auto cap = std::max(maxPoints, 1);
    if (static_cast<int>(_ring.size()) != cap) {
        // A new capacity (set once by the template): start the ring over.
        _ring.assign(static_cast<std::size_t>(cap), Point{});
        _first = _count = 0;
    }
    for (int i = 0; i < _count; ++i) At(i).age += deltaTime;
    // Oldest first, so expired points are all at the front.
    while (_count > 0 && At(0).age >= time) {
        _first = (_first + 1) % cap;
        --_count;
    }
    // Ageing is already done, so a trail that stops emitting still fades away.
    if (!emitting || !Owner()) return;
    Vec3 pos = Owner()->GetTransform().Position();
    if (_count > 0 && glm::distance(At(_count - 1).position, pos) < minVertexDistance) return;
    // Room is made before the write: with cap 3 and _first 2, _first becomes 0 and the new point
    // lands in slot 2, just freed.
    if (_count == cap) {
        _first = (_first + 1) % cap;
        --_count;
    }
    At(_count++) = Point{pos, 0.0f};
}

}  // namespace engine
