#pragma once
// Vector types and the handful of helpers the scene needs. Rotations follow the game data:
// Y up, Z forward, Euler angles in degrees applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline const Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};
inline const Vec3 Forward{0.0f, 0.0f, 1.0f};
inline const Vec3 Up{0.0f, 1.0f, 0.0f};
inline const Vec3 Right{1.0f, 0.0f, 0.0f};

// Rotation from Euler degrees (x pitch, y yaw, z roll).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation whose forward axis points along dir (up kept as close to `up` as possible).
Quat LookRotation(const Vec3& dir, const Vec3& up = Up);
// Yaw in degrees of a direction on the ground plane (0 = +Z, 90 = +X).
float YawOf(const Vec3& dir);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
float DeltaAngle(float a, float b);
// Horizontal distance, ignoring height.
float DistanceXZ(const Vec3& a, const Vec3& b);

}  // namespace math
}  // namespace engine
