/*
 * Keeps a scene's list of live cameras current and converts between world positions and screen
 * pixels. OnEnable appends the camera to its scene's list, while OnDisable and the destructor both
 * go through Unlist, so a destroyed camera leaves no pointer behind. The member conversions build
 * a view-projection matrix from the Transform and the screen's aspect, then hand over to the
 * static forms, which do the arithmetic.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A screen of zero height counts as square, which avoids a division by zero.
float Aspect(Vec2 screen) { return screen.y > 0 ? screen.x / screen.y : 1.0f; }
}  // namespace

Camera::~Camera() { Unlist(); }

Camera* Camera::MainOf(const Scene& scene) { return scene._liveCameras.empty() ? nullptr : scene._liveCameras.front(); }

void Camera::OnEnable() {
    if (_listedIn) return;
    Scene* scene = Owner() ? Owner()->GetScene() : nullptr;
    if (!scene) return;  // an object outside any scene is drawn by none
    scene->_liveCameras.push_back(this);
    _listedIn = scene;
}

void Camera::OnDisable() { Unlist(); }

// Works from the remembered scene, not from Owner(), and a second call does nothing, as when
// destruction follows OnDisable.
void Camera::Unlist() {
    if (!_listedIn) return;
    std::erase(_listedIn->_liveCameras, this);
    _listedIn = nullptr;
}

void Camera::DescribeFields(FieldVisitor& f) {
    f("_fieldOfView", _fieldOfView);
    f("_near", _near);
    f("_far", _far);
}

Mat4 Camera::View() const {
    const Transform& t = GetTransform();
    Mat4 pose = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::Projection(float aspect) const {
    // Left-handed: the camera looks down +Z, as the scene's forward axis does.
    return glm::perspectiveLH_NO(_fieldOfView * math::Deg2Rad, aspect > 0 ? aspect : 1.0f, _near, _far);
}

Vec3 Camera::WorldToScreen(const Vec3& world, Vec2 screenSize) const {
    return WorldToScreen(ViewProjection(Aspect(screenSize)), screenSize, world);
}

Camera::Ray Camera::ScreenToWorldRay(Vec2 screenPoint, Vec2 screenSize) const {
    return ScreenToWorldRay(ViewProjection(Aspect(screenSize)), screenSize, screenPoint);
}

Vec3 Camera::WorldToScreen(const Mat4& viewProj, Vec2 screenSize, const Vec3& world) {
    Vec4 clip = viewProj * Vec4(world, 1.0f);
    // w is the view depth for a perspective matrix; at 0 the point is on the eye plane.
    float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    Vec2 ndc = Vec2(clip) / w;
    // On an 800 x 600 screen, ndc (0.5, 0) gives pixel (600, 300). The depth returned is the
    // unclamped clip.w, so its sign survives.
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, clip.w};
}

Camera::Ray Camera::ScreenToWorldRay(const Mat4& viewProj, Vec2 screenSize, Vec2 p) {
    Mat4 inv = glm::inverse(viewProj);
    Vec2 ndc(screenSize.x > 0 ? p.x / screenSize.x * 2.0f - 1.0f : 0.0f,
             screenSize.y > 0 ? p.y / screenSize.y * 2.0f - 1.0f : 0.0f);
    // Unprojects the same pixel at both ends of the -1..1 depth range; dividing by w then gives
    // two world points that fix the direction.
    Vec4 nearPoint = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(ndc, 1.0f, 1.0f);
    Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
