#pragma once
// The camera rig: it follows a target at a fixed offset (keeping its own rotation, the
// fixed top-down angle), optionally turns to look at a target, and hands its pose and lens
// to the rendering camera. With no follow target it stays where it is put, so a tween may
// fly it anywhere.
//
//   rig->SetFollow(&player->GetTransform());   // glides behind the player, damped
//   rig->Snap();                               // next step: straight to the follow pose
//
// It steps with the animation world, after the game's update and the tweens of the frame,
// so it sees the targets where they end up in that frame.
#include "engine/anim/AnimComponent.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class VirtualCamera : public engine::AnimComponent {
public:
    // None when unset or when the target's object is gone.
    engine::Transform* Follow() const;
    void SetFollow(engine::Transform* target);
    engine::Transform* LookAt() const;
    void SetLookAt(engine::Transform* target);

    // Vertical field of view, degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // World offset of the rig from its follow target.
    const engine::Vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const engine::Vec3& offset) { _followOffset = offset; }
    // Seconds in which the rig closes about two thirds of the way to the follow pose;
    // 0 follows rigidly.
    float Damping() const { return _damping; }
    void SetDamping(float seconds) { _damping = seconds; }
    // The rendering camera fed by this rig.
    engine::Camera* Output() const { return _output; }

    // The next step goes straight to the follow pose instead of gliding there.
    void Snap() { _snap = true; }
    // Where the rig heads for now; its own position when it follows nothing.
    engine::Vec3 DesiredPosition() const;

    // Takes the editor's targets; without an output, the first camera below it.
    void Init() override;
    void Tick(float deltaTime) override;

    // unscaledTime, _follow, _lookAt, _followOffset, _damping, _fieldOfView, _output.
    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    void OnActivated() override { _snap = true; }

private:
    void Feed();

    engine::Transform* _follow = nullptr;  // editor only; the live targets are the refs
    engine::Transform* _lookAt = nullptr;
    engine::WeakRef<engine::GameObject> _followRef;
    engine::WeakRef<engine::GameObject> _lookAtRef;
    engine::Vec3 _followOffset{0.0f, 15.0f, -11.0f};
    float _damping = 0.15f;
    float _fieldOfView = 60.0f;
    engine::Camera* _output = nullptr;
    bool _snap = true;
};

}  // namespace game
