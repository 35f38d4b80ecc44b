#pragma once
// A 3D model shown inside an interface rectangle (a preview in a window): the renderer draws
// the ShapeRenderers and particle systems below this object, lit on their own, seen by a
// camera that orbits a point of the model, and shows the picture over the rectangle as an
// image tinted by the graphic's colour. The rectangle's backdrop is BackColor (alpha 0: the
// window shows through).
//
//   Preview (UIRect, ModelView)        the area, e.g. 960 x 560 units
//     Stage                            no UIRect: its Transform is in the model's metres
//       Truck (ShapeRenderers ...)
//
// The model's space is the ModelView object's own: shapes are placed by their transforms
// relative to it, so the interface's scale and its opening animations leave the model alone.
// Below a screen-space canvas the world pass never draws these shapes.
//
// The camera: Yaw turns it about the vertical axis through Target (0: looking along +Z from
// behind the model), Pitch raises it (degrees above the horizon), and it stands far enough
// for a sphere of FitRadius round Target to fill the shorter side of the rectangle.
// This component is data only; nothing here touches graphics.
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ModelView : public Graphic {
public:
    float Yaw() const { return _yaw; }
    void SetYaw(float degrees);
    float Pitch() const { return _pitch; }
    void SetPitch(float degrees);
    const Vec3& Target() const { return _target; }
    void SetTarget(const Vec3& t) { _target = t; }
    float FitRadius() const { return _fitRadius; }
    void SetFitRadius(float r) { _fitRadius = r > 0.01f ? r : 0.01f; }
    float FieldOfView() const { return _fieldOfView; }
    const Vec4& BackColor() const { return _backColor; }
    void SetBackColor(const Vec4& c) { _backColor = c; }

    // The camera's pose in the model's space: where it stands and the view-projection for a
    // picture of the given width / height ratio (GL clip space).
    Vec3 CameraPosition(float aspect) const;
    Mat4 ViewProjection(float aspect) const;

    // Graphic's fields, then _yaw, _pitch, _target, _fitRadius, _fieldOfView, _backColor.
    void DescribeFields(FieldVisitor& f) override;
    void Init() override;

private:
    float Distance(float aspect) const;

    float _yaw = 0.0f;
    float _pitch = 20.0f;
    Vec3 _target{0.0f, 0.8f, 0.0f};
    float _fitRadius = 2.5f;
    float _fieldOfView = 30.0f;
    Vec4 _backColor{0.0f};
};

}  // namespace engine
