#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Collider::DescribeFields(FieldVisitor& f) {
    f("_isTrigger", _isTrigger);
    f("_layer", _layer);
    f("_center", _center);
}

Collider::~Collider() {
    // A collider freed without being disabled first (its object deleted outright) must
    // still leave the world; one disabled earlier may still be named by a running dispatch.
    PhysicsWorld* w = _world ? _world : (Owner() ? PhysicsWorld::Of(Owner()->GetScene()) : nullptr);
    if (w) w->ColliderFreed(*this);
}

void Collider::Changed() {
    if (_world) _world->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    Changed();
}

void Collider::SetLayer(int layer) {
    if (layer == _layer) return;
    if (!IsValidLayer(layer)) {
        Log::Warning("Collider on '{0}': layer {1} is outside 0..31; it stays on {2}",
                     Owner() ? Owner()->Path() : std::string("?"), layer, _layer);
        return;
    }
    _layer = layer;
    Changed();
}

void Collider::SetCenter(const Vec3& center) {
    if (center == _center) return;
    _center = center;
    Changed();
}

Shape Collider::WorldShape() const {
    // All from the world matrix: no walk up the hierarchy for the scale.
    const Mat4& m = GetTransform().LocalToWorld();
    Vec3 right(m[0]), up(m[1]), forward(m[2]);
    Vec3 scale(glm::length(right), glm::length(up), glm::length(forward));
    return BuildShape(Vec3(m * Vec4(_center, 1.0f)), scale, forward, right);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const GameObject* o = Owner(); o && !o->IsSceneRoot(); o = o->RawParent())
        for (auto& c : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(Owner()->GetScene())) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

}  // namespace engine
