#pragma once
// A perspective camera: its pose is the object's Transform, it looks along the Transform's
// forward (+Z) with +Y up. Screen points are pixels with the origin at the bottom-left and
// Y up, the convention the interface uses (so a screen-space element placed at
// WorldToScreen(p) sits over p).
//
// The static forms take a ready view-projection matrix, for code that has one already.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    ~Camera() override;

    // The camera a scene is drawn through: of its cameras that are active and enabled, the
    // one that became so first; none before it has one. Cameras list themselves in their
    // own scene as they go live and stop, so asking walks no scene objects, and two scenes
    // in one process never see each other's.
    static Camera* MainOf(const Scene& scene);

    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
        Vec3 At(float distance) const { return origin + direction * distance; }
    };

    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip) { _near = nearClip; _far = farClip; }

    // World to camera space (scale of the Transform ignored).
    Mat4 View() const;
    // Camera space to GL clip space (depth -1..1); aspect is width / height.
    Mat4 Projection(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }

    Vec3 WorldToScreen(const Vec3& world, Vec2 screenSize) const;
    Ray ScreenToWorldRay(Vec2 screenPoint, Vec2 screenSize) const;

    // Screen x, y in pixels; z is the depth in front of the camera (negative: behind it,
    // where x and y are not meaningful).
    static Vec3 WorldToScreen(const Mat4& viewProj, Vec2 screenSize, const Vec3& world);
    // The ray from the near plane through a screen point.
    static Ray ScreenToWorldRay(const Mat4& viewProj, Vec2 screenSize, Vec2 screenPoint);

    // _fieldOfView, _near, _far.
    void DescribeFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    Scene* _listedIn = nullptr;  // the scene whose live list holds this camera
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

}  // namespace engine
