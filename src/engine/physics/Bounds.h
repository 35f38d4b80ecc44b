#pragma once
// An axis-aligned box in world space (the reach of a collider).
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    // Touching boxes do not intersect.
    bool Intersects(const Bounds& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Encapsulate(const Bounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    Bounds Expanded(float amount) const { return {min - Vec3(amount), max + Vec3(amount)}; }
};

}  // namespace engine
