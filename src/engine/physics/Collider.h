#pragma once
// Base of the collision shapes. A collider takes part in the physics world of its object's
// scene while it is active and enabled.
//
// Solid colliders block moving bodies. Triggers block nothing; each physics step they
// report every collider they overlap (solid or trigger) through three events, raised on
// both colliders of the pair with the other one as argument:
//   OnTriggerEnter  the first step of an overlap,
//   OnTriggerStay   each further step it lasts,
//   OnTriggerExit   the first step without it.
// Disabling a collider, deactivating its object or destroying it ends its contacts at
// once, inside that call: OnTriggerExit goes to both sides right away, except to a collider
// whose object is being destroyed (the other side still hears it, with that collider as
// argument; Scene::Destroy keeps it in memory until the end of the frame). A side hears an
// exit only after it heard the enter. Handlers may disable, destroy or move anything.
//
// The layer (0..31) is the collider's own; the world's layer matrix decides which layers
// meet. Shapes follow the object's position and scale; boxes turn with its Y rotation.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    void DescribeFields(FieldVisitor& f) override;
    enum class Type { Sphere, Capsule, Box };

    ~Collider() override;

    Type GetType() const { return _type; }
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    int Layer() const { return _layer; }
    // A number outside 0..31 is refused with a warning.
    void SetLayer(int layer);
    // Centre of the shape in the object's local space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // The shape and its bounds as the object's transform places them now.
    Shape WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().GetBounds(); }
    // The enabled body on this object or the nearest ancestor that has one; none if absent.
    Rigidbody* AttachedRigidbody() const;
    // The world this collider is registered with; none while disabled.
    PhysicsWorld* World() const { return _world; }

    Event<Collider&> OnTriggerEnter;
    Event<Collider&> OnTriggerStay;
    Event<Collider&> OnTriggerExit;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Type type) : _type(type) {}
    // Subclasses call this whenever a field that shapes the collider changes.
    void Changed();
    // scale: the lengths of the object's world axes; forward, right: those axes (scaled).
    virtual Shape BuildShape(const Vec3& worldCentre, const Vec3& scale, const Vec3& forward,
                             const Vec3& right) const = 0;

private:
    friend class PhysicsWorld;

    Type _type;
    bool _isTrigger = false;
    int _layer = 0;
    Vec3 _center{0.0f};

    PhysicsWorld* _world = nullptr;
    std::int32_t _proxy = -1;  // index in the world's proxy list while registered
    std::uint32_t _id = 0;     // stable order of callbacks; given by the world at first use
};

}  // namespace engine
