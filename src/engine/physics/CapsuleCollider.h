#pragma once
// An upright capsule: `height` is the full height including the two caps (a capsule lower
// than its diameter is a sphere). The radius follows the larger of the X and Z scales, the
// height the Y scale. The axis stays vertical whatever the object's rotation.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    void DescribeFields(FieldVisitor& f) override;
    CapsuleCollider() : Collider(Type::Capsule) {}
    CapsuleCollider(float radius, float height) : Collider(Type::Capsule), _radius(radius), _height(height) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    Shape BuildShape(const Vec3& worldCentre, const Vec3& scale, const Vec3& forward, const Vec3& right) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
