/*
 * Joins the body to its scene's world on enable and takes it out on disable or destruction, while
 * move requests are only stored for a later step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Rigidbody::DescribeFields(FieldVisitor& f) {
    f("_isKinematic", _isKinematic);
    f("_velocity", _velocity);
}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this);
}

// A second call before the step replaces the first target.
void Rigidbody::MovePosition(const Vec3& position) {
    _target = position;
    _hasTarget = true;
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(Owner()->GetScene())) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

}  // namespace engine
