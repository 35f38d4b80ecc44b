#pragma once
// A sphere; the radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    void DescribeFields(FieldVisitor& f) override;
    SphereCollider() : Collider(Type::Sphere) {}
    explicit SphereCollider(float radius) : Collider(Type::Sphere), _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    Shape BuildShape(const Vec3& worldCentre, const Vec3& scale, const Vec3& forward, const Vec3& right) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
