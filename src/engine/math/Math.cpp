/*
 * Converts between Euler degrees, quaternions and directions, and supplies small stepping, angle
 * and distance helpers. Euler and ToEuler must keep the same Y * X * Z order to stay inverse to
 * each other.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace engine::math {

Quat Euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * Deg2Rad, Right);
    Quat qy = glm::angleAxis(d.y * Deg2Rad, Up);
    Quat qz = glm::angleAxis(d.z * Deg2Rad, Forward);
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Snaps rounding noise just below a full turn to zero: -0.0001 becomes 359.9999, then 0.
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of Euler() for the Y * X * Z order.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is
        // set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& dir, const Vec3& up) {
    float len = glm::length(dir);
    if (len < 1e-6f) return Identity;
    Vec3 f = dir / len;
    Vec3 r = glm::cross(up, f);
    // The cross product vanishes when dir is parallel to up, so another reference axis stands in,
    // and Right if that is parallel too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Right;
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float YawOf(const Vec3& dir) { return std::atan2(dir.x, dir.z) * Rad2Deg; }

float MoveTowards(float c, float t, float d) {
    if (std::fabs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}

Vec3 MoveTowards(const Vec3& c, const Vec3& t, float d) {
    Vec3 delta = t - c;
    float dist = glm::length(delta);
    if (dist <= d || dist < 1e-9f) return t;
    return c + delta / dist * d;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float DeltaAngle(float a, float b) {
    // From 350 to 10 the remainder is -340, which becomes 20, the short way round.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float DistanceXZ(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace engine::math
