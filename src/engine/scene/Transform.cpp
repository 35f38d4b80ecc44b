#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
// The top bit of a version: it has been read since its last bump.
constexpr unsigned kVersionRead = 0x80000000u;
}  // namespace

void Transform::MarkDirty() {
    // A stale transform whose version nobody in its subtree has read since the last bump can
    // be left as it is: its whole subtree is stale already (a world value is only brought up
    // to date after its parent's), and one more bump could not be told from that one. So an
    // object moved and turned in one go, or a chain of bones each set in turn, walks its
    // subtree once. Version 0 always bumps, for those who kept a 0 without reading it.
    if (_dirty && !(_version & kVersionRead) && _version != 0) return;
    _version = (_version + 1) & ~kVersionRead;
    _dirty = true;
    for (GameObject* c : _owner->Children()) c->GetTransform().MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    // T * R * S written out: the rotation's columns scaled, the position in the last column.
    glm::mat3 r = glm::mat3_cast(_localRotation);
    Mat4 local(Vec4(r[0] * _localScale.x, 0.0f), Vec4(r[1] * _localScale.y, 0.0f), Vec4(r[2] * _localScale.z, 0.0f),
               Vec4(_localPosition, 1.0f));
    GameObject* p = _owner->RawParent();
    if (p && !p->IsSceneRoot()) {
        const Transform& pt = p->GetTransform();
        pt.UpdateWorld();
        _world = pt._world * local;
        _worldRotation = glm::normalize(pt._worldRotation * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _world;
}
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    UpdateWorld();
    return Vec3(_world[3]);
}
Quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}
Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? p->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quat& q) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - Position();
    if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

unsigned Transform::Version() const {
    // Marks this and its ancestors read, up to the first marked already (whose own
    // ancestors are then marked too), so the next change bumps the subtree again.
    for (const Transform* t = this; t && !(t->_version & kVersionRead);) {
        t->_version |= kVersionRead;
        GameObject* p = t->_owner->RawParent();
        t = p ? &p->GetTransform() : nullptr;
    }
    return _version & ~kVersionRead;
}

}  // namespace engine
