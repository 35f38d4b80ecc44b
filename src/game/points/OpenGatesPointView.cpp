/*
 * Swings a gate's door open for the player and shuts it again some time after the player has left.
 * Init listens to the zone: entering opens the door if canOpenDoors allows it, while leaving
 * reports the direction and schedules ScheduledClose. OpenDoors and CloseDoor can also be called
 * from outside and do not look at that flag.
 */
#include "game/points/OpenGatesPointView.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/InvokeSystem.h"
#include "game/points/CollisionListener.h"
#include "game/points/PointLayers.h"

namespace game {

namespace {
constexpr float SwingTime = 0.33f;
}

// The names must match the keys in the level data, _doorColider with its spelling included.
void OpenGatesPointView::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_zone", _zone);
    f("_door", _door);
    f.Ref("_doorColider", _doorColider);
    f("_cooldownClose", _cooldownClose);
    f("canOpenDoors", canOpenDoors);
}

void OpenGatesPointView::Init() {
    if (!_zone) return;
    _enter = _zone->OnEnter.Subscribe([this](engine::Collider& c) {
        if (c.Layer() != layers::Player) return;
        // Noted even while the door is held shut, so PlayerInside stays right.
        _playerEnter = true;
        if (canOpenDoors) OpenDoors(c.GetTransform());
    });
    _exit = _zone->OnExit.Subscribe([this](engine::Collider& c) {
        if (c.Layer() != layers::Player) return;
        // The side on which the player leaves tells the direction. Listeners are called while
        // PlayerInside is still true.
        if (LocalZ(c.GetTransform()) < 0)
            OnEnterBase.Raise();
        else
            OnExitFromBase.Raise();
        _playerEnter = false;
        InvokeSystem::StartInvoke(InvokeCallback::Of(this, &OpenGatesPointView::ScheduledClose), _cooldownClose,
                                  false, this);
    });
}

float OpenGatesPointView::LocalZ(const engine::Transform& other) const {
    const engine::Transform& t = GetTransform();
    // Turning the offset back by the gate's rotation makes the sign hold for any facing: for a
    // gate turned 180 degrees about Y, a player 2 units along world +z is at local z -2.
    return (glm::inverse(t.Rotation()) * (other.Position() - t.Position())).z;
}

void OpenGatesPointView::OpenDoors(const engine::Transform& other) {
    // An unfinished swing would fight the new one over the door's rotation.
    _tween.Kill();
    _open = true;
    if (_door) {
        const float angle = LocalZ(other) > 0 ? -90.0f : 90.0f;
        _tween = engine::Tween::LocalRotate(_door, engine::Vec3(angle, 0, 0), SwingTime).SetEase(engine::Ease::OutBounce);
    }
    // Switched off at once, not when the swing ends, so the player is not held up.
    if (_doorColider) _doorColider->SetEnabled(false);
}

void OpenGatesPointView::ScheduledClose() {
    // A player who came back during the cooldown keeps the door open, and a gate under outside
    // control is left as it is.
    if (canOpenDoors && !_playerEnter) Shut();
}

void OpenGatesPointView::CloseDoor() { Shut(); }

void OpenGatesPointView::Shut() {
    _tween.Kill();
    _open = false;
    if (_door) _tween = engine::Tween::LocalRotate(_door, engine::Vec3(0.0f), SwingTime).SetEase(engine::Ease::OutSine);
    if (_doorColider) _doorColider->SetEnabled(true);
}

void OpenGatesPointView::OnDestroy() {
    _enter.Reset();
    _exit.Reset();
    // The tween and the delayed close both refer to objects that are going away.
    _tween.Kill();
    InvokeSystem::CancelInvoke(this, true);
}

}  // namespace game
