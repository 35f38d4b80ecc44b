#pragma once
// A lit low-poly shape drawn at its object's pose: the building block of every model.
// Several ShapeRenderers on one object or on its children compose a model (a unit is a
// capsule body, a sphere head and box limbs; a station is boxes and cylinders).
//
//   auto* body = unit->AddComponent<ShapeRenderer>();
//   body->SetShape(ShapeRenderer::Shape::Capsule);
//   body->SetSize({0.6f, 1.2f, 0.6f});  body->SetCenter({0, 0.6f, 0});
//   body->SetLook("PlayerShirt");       // or body->SetColor({0.2f, 0.5f, 0.9f, 1});
//
// Sizes are full extents in the object's local metres (before its Transform scale):
//   Box       x, y, z edge lengths.
//   Cylinder  x and z diameters, y height (an upright cylinder).
//   Sphere    x, y, z diameters (an ellipsoid when they differ).
//   Capsule   x and z diameters, y total height including the round ends (ends of radius
//             min(x, z) / 2; a height below that diameter gives a sphere).
//   Cone      x and z base diameters, y height; the base at the bottom, the tip on top.
//   Plane     a flat quad of x by z lying in the local XZ plane, facing +Y (y unused):
//             ground patches, zone marks, decals.
// Center is where the middle of the shape sits in the object's local space (a cone's middle
// is half way up), Rotation turns the shape about that middle.
//
// The drawn colour is the look's colour (when the look names an entry of the renderer's
// palette) times Color; with no look, or an unknown one, it is Color alone. White with a
// look is the common case; a runtime tint (a hit flash) multiplies over the look.
// This component is data only: the renderer reads it, nothing here touches graphics.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ShapeRenderer : public Component {
public:
    // Numbered as the data writes them.
    enum class Shape { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Cone = 4, Plane = 5 };

    Shape GetShape() const { return _shape; }
    void SetShape(Shape s) { _shape = s; }
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& s) { _size = s; }
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& c) { _center = c; }
    const Quat& Rotation() const { return _rotation; }
    void SetRotation(const Quat& q) { _rotation = q; }
    void SetEulerAngles(const Vec3& degrees) { _rotation = math::Euler(degrees); }

    const Vec4& GetColor() const { return _color; }
    void SetColor(const Vec4& c) { _color = c; }
    const std::string& Look() const { return _look; }
    void SetLook(std::string look) { _look = std::move(look); }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool on) { _castShadows = on; }
    // Hidden shapes are skipped by the renderer but keep their object active (a model part
    // that shows only at some station level).
    bool Visible() const { return _visible; }
    void SetVisible(bool on) { _visible = on; }

    // The shape's own placement inside its object: translate(Center) * rotate(Rotation) *
    // scale(Size), applied to the unit shape the renderer draws.
    Mat4 LocalMatrix() const;

    void DescribeFields(FieldVisitor& f) override;

private:
    Shape _shape = Shape::Box;
    Vec3 _size{1.0f};
    Vec3 _center{0.0f};
    Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec4 _color{1.0f};
    std::string _look;
    bool _castShadows = true;
    bool _visible = true;
};

}  // namespace engine
