#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// derived on demand and cached; a change marks the object's whole subtree stale.
#include "engine/math/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    GameObject* Owner() const { return _owner; }
    Transform* Parent() const;

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalScale(const Vec3& s);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const { return Rotation() * math::Forward; }
    Vec3 Right() const { return Rotation() * math::Right; }
    Vec3 Up() const { return Rotation() * math::Up; }
    // Turns the forward axis towards a world point.
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::Up);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Bumped on every change to this transform or an ancestor (lets caches notice moves).
    unsigned Version() const;

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;

    GameObject* _owner;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};

    mutable bool _dirty = true;
    mutable Mat4 _world{1.0f};
    mutable Quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable unsigned _version = 0;
};

}  // namespace engine
