/*
 * Moves the rig towards its follow target, turns it to its look-at target, then copies pose and
 * field of view to the output camera, in that order within a Tick. Targets are held as weak
 * references to their game objects and resolved on each use, so a destroyed target counts as none.
 * Init replaces targets set before it with the editor's.
 */
#include "game/units/VirtualCamera.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// The reference may still yield an object already marked destroyed, so both are checked.
engine::Transform* Resolve(const engine::WeakRef<engine::GameObject>& ref) {
    engine::GameObject* o = ref.Get();
    return o && !o->IsDestroyed() ? &o->GetTransform() : nullptr;
}
}  // namespace

engine::Transform* VirtualCamera::Follow() const { return Resolve(_followRef); }

void VirtualCamera::SetFollow(engine::Transform* target) {
    _followRef = target ? engine::WeakRef<engine::GameObject>(target->Owner()) : engine::WeakRef<engine::GameObject>();
}

engine::Transform* VirtualCamera::LookAt() const { return Resolve(_lookAtRef); }

void VirtualCamera::SetLookAt(engine::Transform* target) {
    _lookAtRef = target ? engine::WeakRef<engine::GameObject>(target->Owner()) : engine::WeakRef<engine::GameObject>();
}

engine::Vec3 VirtualCamera::DesiredPosition() const {
    engine::Transform* follow = Follow();
    return follow ? follow->Position() + _followOffset : GetTransform().Position();
}

void VirtualCamera::Init() {
    SetFollow(_follow);
    SetLookAt(_lookAt);
    if (!_output && Owner()) _output = Owner()->GetComponentInChildren<engine::Camera>(true);
}

void VirtualCamera::Tick(float deltaTime) {
    engine::Transform& t = GetTransform();
    if (Follow()) {
        const engine::Vec3 desired = DesiredPosition();
        // Zero damping must not reach the division below.
        if (_snap || _damping <= 0.0f) {
            t.SetPosition(desired);
        } else {
            // Exponential approach: the same glide whatever the frame rate.
            const float k = 1.0f - std::exp(-deltaTime / _damping);
            // With _damping 0.15 and a 0.15 s step, k is 1 - 1/e, about 0.63 of the remaining
            // distance.
            t.SetPosition(t.Position() + (desired - t.Position()) * k);
        }
    }
    // Cleared even without a follow target, so an old snap request does not carry over to a later
    // target.
    _snap = false;
    if (engine::Transform* look = LookAt()) {
        const engine::Vec3 to = look->Position() - t.Position();
        // A target at the rig's own position gives no direction, so the rotation stays.
        if (glm::dot(to, to) > 1e-8f) t.SetRotation(engine::math::LookRotation(to));
    }
    Feed();
}

void VirtualCamera::Feed() {
    if (!_output) return;
    const engine::Transform& t = GetTransform();
    _output->GetTransform().SetPositionAndRotation(t.Position(), t.Rotation());
    _output->SetFieldOfView(_fieldOfView);
}

void VirtualCamera::DescribeFields(engine::FieldVisitor& f) {
    AnimComponent::DescribeFields(f);
    f("_follow", _follow);
    f("_lookAt", _lookAt);
    f("_followOffset", _followOffset);
    f("_damping", _damping);
    f("_fieldOfView", _fieldOfView);
    f.Ref("_output", _output);
}

}  // namespace game
