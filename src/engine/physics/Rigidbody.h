#pragma once
// A body the physics step moves. A dynamic (non-kinematic) body moves by its velocity, or
// to the point given to MovePosition, and its solid colliders slide along the solid
// colliders of the world (static ones and kinematic bodies) on the ground plane, so it
// cannot pass walls or a closed gate. Height moves freely: there is no gravity.
// A kinematic body ignores its velocity and goes exactly where MovePosition (or its
// transform) puts it, through anything. Dynamic bodies do not push each other.
// Colliders on the body's object and its descendants belong to it and never report each
// other. For sliding the body uses its first solid sphere or capsule (a solid box counts as
// the circle inside its footprint).
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    void DescribeFields(FieldVisitor& f) override;
    ~Rigidbody() override;

    // World units per second. Kept as set: blocking by a wall does not change it.
    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity) { _velocity = velocity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }

    // Moves the body to `position` (world) at the next step instead of by its velocity; a
    // dynamic body slides on the way, a kinematic one lands there.
    void MovePosition(const Vec3& position);
    bool HasPendingMove() const { return _hasTarget; }
    Vec3 Position() const;

    PhysicsWorld* World() const { return _world; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vec3 _velocity{0.0f};
    bool _isKinematic = false;
    bool _hasTarget = false;
    Vec3 _target{0.0f};

    PhysicsWorld* _world = nullptr;
    std::uint32_t _id = 0;
    Collider* _solid = nullptr;  // the collider it slides with; chosen by the world
    bool _wasKinematic = false;  // as the world last saw it: a change moves the obstacles
};

}  // namespace engine
