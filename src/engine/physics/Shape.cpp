/*
 * Does the exact geometry of round and box shapes, treating the ground plane and the height
 * interval separately. Overlaps picks a pair test from the two kinds, while Distance, Raycast and
 * PushOut branch on the shape's own kind. Box work mostly happens in the box's frame: ToLocal
 * turns a ground offset into it and ToWorld brings normals and pushes back. That round trip relies
 * on unit, perpendicular axes, which Box sets up.
 */
#include "engine/physics/Shape.h"

#include <cmath>

namespace engine {

namespace {

// The y of a Vec2 is world z here, or local z once in a box's frame, not height.
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// Gap between two intervals, 0 when they meet.
float Gap(float lo0, float hi0, float lo1, float hi1) { return std::fmax(0.0f, std::fmax(lo0, lo1) - std::fmin(hi0, hi1)); }

// A ground-plane offset seen in a box's frame.
Vec2 ToLocal(const Shape& box, const Vec2& d) { return {glm::dot(d, box.axisX), glm::dot(d, box.axisZ)}; }
Vec2 ToWorld(const Shape& box, const Vec2& l) { return box.axisX * l.x + box.axisZ * l.y; }

// Squared ground-plane distance from a point (local to the box) to the box's rectangle.
float RectDistanceSq(const Shape& box, const Vec2& local) {
    float dx = std::fmax(0.0f, std::fabs(local.x) - box.halfExtents.x);
    float dz = std::fmax(0.0f, std::fabs(local.y) - box.halfExtents.z);
    return dx * dx + dz * dz;
}

// Measures core to core and compares squares, which avoids a root. Radii 1 and 1 on level cores 2
// apart give 4 < 4, which is false, so touching is no overlap.
bool RoundRound(const Shape& a, const Shape& b) {
    Vec2 d = Flat(a.centre) - Flat(b.centre);
    float gy = Gap(a.centre.y - a.halfSegment, a.centre.y + a.halfSegment, b.centre.y - b.halfSegment,
                   b.centre.y + b.halfSegment);
    float r = a.radius + b.radius;
    return glm::dot(d, d) + gy * gy < r * r;
}

// Argument order matters: the round shape comes first, so Overlaps swaps the pair when called on a
// box. The radius stays out of the height gap because the final comparison already covers it.
bool RoundBox(const Shape& round, const Shape& box) {
    Vec2 local = ToLocal(box, Flat(round.centre) - Flat(box.centre));
    float gy = Gap(round.centre.y - round.halfSegment, round.centre.y + round.halfSegment,
                   box.centre.y - box.halfExtents.y, box.centre.y + box.halfExtents.y);
    return RectDistanceSq(box, local) + gy * gy < round.radius * round.radius;
}

// Half the length of the box's shadow on a unit axis. Half extents 2 and 1 turned 45 degrees to it
// give about 1.41 + 0.71 = 2.12.
float ProjectedHalfWidth(const Shape& box, const Vec2& axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axisX, axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axisZ, axis));
}

bool BoxBox(const Shape& a, const Shape& b) {
    if (a.Top() <= b.Bottom() || b.Top() <= a.Bottom()) return false;
    Vec2 d = Flat(b.centre) - Flat(a.centre);
    const Vec2 axes[4] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    // Two rectangles are apart exactly when a gap shows along one of their side directions, so the
    // first such axis settles it. The >= keeps boxes that merely touch apart.
    for (const Vec2& axis : axes)
        if (std::fabs(glm::dot(d, axis)) >= ProjectedHalfWidth(a, axis) + ProjectedHalfWidth(b, axis)) return false;
    return true;
}

// Ray against a sphere from outside: entry distance, or -1.
float RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    Vec3 m = o - c;
    float b = glm::dot(m, d);
    float k = glm::dot(m, m) - r * r;
    // Discriminant of t² + 2bt + k = 0, which has no leading factor only because d has unit
    // length. The smaller root is the entry, negative for a sphere behind the origin.
    float disc = b * b - k;
    if (disc < 0.0f) return -1.0f;
    return -b - std::sqrt(disc);
}

}  // namespace

Shape Shape::Round(const Vec3& centre, float radius, float halfSegment) {
    Shape s;
    s.kind = Kind::Round;
    s.centre = centre;
    s.radius = std::fmax(0.0f, radius);
    s.halfSegment = std::fmax(0.0f, halfSegment);
    return s;
}

Shape Shape::Box(const Vec3& centre, const Vec3& halfExtents, const Vec2& forwardXZ) {
    Shape s;
    s.kind = Kind::Box;
    s.centre = centre;
    s.halfExtents = glm::max(halfExtents, Vec3(0.0f));
    float len = glm::length(forwardXZ);
    // A forward with almost no ground length falls back to world z, since dividing by it could put
    // NaN into the axes and so into every later test.
    s.axisZ = len > 1e-6f ? forwardXZ / len : Vec2(0.0f, 1.0f);
    s.axisX = Vec2(s.axisZ.y, -s.axisZ.x);  // right of forward with Y up
    return s;
}

float Shape::Bottom() const { return kind == Kind::Round ? centre.y - halfSegment - radius : centre.y - halfExtents.y; }
float Shape::Top() const { return kind == Kind::Round ? centre.y + halfSegment + radius : centre.y + halfExtents.y; }

Bounds Shape::GetBounds() const {
    Vec3 e;
    if (kind == Kind::Round) {
        e = Vec3(radius, halfSegment + radius, radius);
    } else {
        e.x = halfExtents.x * std::fabs(axisX.x) + halfExtents.z * std::fabs(axisZ.x);
        e.y = halfExtents.y;
        e.z = halfExtents.x * std::fabs(axisX.y) + halfExtents.z * std::fabs(axisZ.y);
    }
    return {centre - e, centre + e};
}

bool Shape::Overlaps(const Shape& o) const {
    if (kind == Kind::Round) return o.kind == Kind::Round ? RoundRound(*this, o) : RoundBox(*this, o);
    return o.kind == Kind::Round ? RoundBox(o, *this) : BoxBox(*this, o);
}

float Shape::Distance(const Vec3& p) const {
    if (kind == Kind::Round) {
        Vec2 d = Flat(p) - Flat(centre);
        float gy = Gap(p.y, p.y, centre.y - halfSegment, centre.y + halfSegment);
        return std::fmax(0.0f, std::sqrt(glm::dot(d, d) + gy * gy) - radius);
    }
    Vec2 local = ToLocal(*this, Flat(p) - Flat(centre));
    float gy = Gap(p.y, p.y, centre.y - halfExtents.y, centre.y + halfExtents.y);
    return std::sqrt(RectDistanceSq(*this, local) + gy * gy);
}

bool Shape::Raycast(const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) const {
    // Distance is 0 on the surface too, so a ray starting there also misses. The code below counts
    // on an origin strictly outside.
    if (Distance(o) <= 0.0f) return false;
    float best = -1.0f;
    if (kind == Kind::Box) {
        // Slabs in the box's frame.
        Vec2 lo2 = ToLocal(*this, Flat(o) - Flat(centre));
        Vec2 ld2 = ToLocal(*this, Flat(d));
        const float orig[3] = {lo2.x, o.y - centre.y, lo2.y};
        const float dir[3] = {ld2.x, d.y, ld2.y};
        const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        // These bracket the stretch of ray inside the slabs seen so far. Starting tMax at
        // maxDistance turns a box out of reach into a miss.
        float tMin = 0.0f, tMax = maxDistance;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(dir[i]) < 1e-9f) {
                if (std::fabs(orig[i]) > half[i]) return false;
                continue;
            }
            float inv = 1.0f / dir[i];
            float t0 = (-half[i] - orig[i]) * inv, t1 = (half[i] - orig[i]) * inv;
            float s = -1.0f;
            // Travelling towards negative values, the ray meets the positive face first, so the
            // two times swap and the outward normal becomes +1.
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            if (t0 > tMin) {
                tMin = t0;
                axis = i;
                sign = s;
            }
            tMax = std::fmin(tMax, t1);
            if (tMin > tMax) return false;
        }
        if (axis < 0) return false;
        Vec3 ln(0.0f);
        ln[axis] = sign;
        Vec2 wn = ToWorld(*this, Vec2(ln.x, ln.z));
        distance = tMin;
        normal = Vec3(wn.x, ln.y, wn.y);
        return true;
    }
    float lo = centre.y - halfSegment, hi = centre.y + halfSegment;
    // Side of the core's cylinder.
    Vec2 m = Flat(o) - Flat(centre), df = Flat(d);
    float a = glm::dot(df, df);
    if (a > 1e-12f) {
        // Unlike RaySphere, the quadratic keeps its a, since the flattened direction is shorter
        // than 1 on a sloping ray. The resulting t still measures distance along the full ray.
        float b = glm::dot(m, df), k = glm::dot(m, m) - radius * radius;
        float disc = b * b - a * k;
        if (disc >= 0.0f) {
            float t = (-b - std::sqrt(disc)) / a;
            float y = o.y + t * d.y;
            if (t >= 0.0f && y >= lo && y <= hi) {
                best = t;
                Vec2 n = (m + df * t) / radius;
                normal = Vec3(n.x, 0.0f, n.y);
            }
        }
    }
    // End caps.
    for (float cy : {lo, hi}) {
        Vec3 c(centre.x, cy, centre.z);
        float t = RaySphere(o, d, c, radius);
        if (t < 0.0f || (best >= 0.0f && t >= best)) continue;
        float y = o.y + t * d.y;
        if ((cy == lo && y > lo) || (cy == hi && y < hi)) continue;  // that part is the cylinder's
        best = t;
        normal = (o + d * t - c) / radius;
    }
    if (best < 0.0f || best > maxDistance) return false;
    distance = best;
    return true;
}

Vec2 Shape::PushOut(const Vec2& c, float r, float slop) const {
    if (kind == Kind::Round) {
        Vec2 d = c - Flat(centre);
        float dist = glm::length(d);
        // Radii 0.5 and 1 with centres 1.2 apart give a depth of 0.3. Past slop the full depth is
        // returned, not just the part beyond slop.
        float pen = r + radius - dist;
        if (pen <= slop) return Vec2(0.0f);
        if (dist < 1e-6f) return Vec2(r + radius, 0.0f);  // dead centre: any fixed way out
        return d / dist * pen;
    }
    Vec2 local = ToLocal(*this, c - Flat(centre));
    Vec2 clamped(glm::clamp(local.x, -halfExtents.x, halfExtents.x), glm::clamp(local.y, -halfExtents.z, halfExtents.z));
    Vec2 out = local - clamped;
    float distSq = glm::dot(out, out);
    Vec2 push;
    if (distSq > 1e-12f) {
        float dist = std::sqrt(distSq);
        float pen = r - dist;
        if (pen <= slop) return Vec2(0.0f);
        push = out / dist * pen;
    } else {
        // Centre inside the rectangle: leave through the nearest side.
        float px = halfExtents.x - std::fabs(local.x), pz = halfExtents.z - std::fabs(local.y);
        // Half extents 2 and 1 with local (1.5, 0) and r 0.5 give px 0.5 and pz 1, so the push is
        // 1 along x and the centre ends at 2.5, just touching the side. A tie goes to x.
        if (px <= pz)
            push = Vec2((local.x < 0.0f ? -1.0f : 1.0f) * (px + r), 0.0f);
        else
            push = Vec2(0.0f, (local.y < 0.0f ? -1.0f : 1.0f) * (pz + r));
    }
    return ToWorld(*this, push);
}

}  // namespace engine
