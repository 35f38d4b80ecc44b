#pragma once
// A box of `size` (full lengths, in the object's local axes, times its scale). It turns with
// the object's rotation about Y; tilts about X or Z are not followed.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    void DescribeFields(FieldVisitor& f) override;
    BoxCollider() : Collider(Type::Box) {}
    explicit BoxCollider(const Vec3& size) : Collider(Type::Box), _size(size) {}

    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

protected:
    Shape BuildShape(const Vec3& worldCentre, const Vec3& scale, const Vec3& forward, const Vec3& right) const override;

private:
    Vec3 _size{1.0f};
};

}  // namespace engine
