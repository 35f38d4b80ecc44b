#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Camera, WorldToScreenOfKnownPoints) {
    Scene scene;
    auto* cam = scene.Create("Camera")->AddComponent<Camera>();
    cam->SetFieldOfView(90);  // tan(45) = 1: a point at depth d spans +-d on screen
    Vec2 screen(100, 100);
    ExpectNear(cam->WorldToScreen({0, 0, 5}, screen), {50, 50, 5});
    ExpectNear(cam->WorldToScreen({0.5f, 0.25f, 1}, screen), {75, 62.5f, 1});  // right and up
    EXPECT_LT(cam->WorldToScreen({0, 0, -3}, screen).z, 0.0f);                 // behind

    // The static form with a ready matrix agrees, and the screen aspect widens the view.
    Mat4 vp = cam->ViewProjection(2.0f);
    ExpectNear(Camera::WorldToScreen(vp, {200, 100}, {2, 1, 2}), {150, 75, 2});
}

TEST(Camera, TopDownCameraAndItsRayMeetAgain) {
    Scene scene;
    GameObject* o = scene.Create("Camera");
    o->GetTransform().SetPosition({0, 10, -10});
    o->GetTransform().LookAt({0, 0, 0});
    auto* cam = o->AddComponent<Camera>();
    Vec2 screen(1080, 1920);
    Vec3 centre = cam->WorldToScreen({0, 0, 0}, screen);
    ExpectNear(centre, {540, 960, std::sqrt(200.0f)});
    EXPECT_GT(cam->WorldToScreen({1, 0, 0}, screen).x, 540.0f);  // +X is right on screen
    EXPECT_GT(cam->WorldToScreen({0, 0, 1}, screen).y, 960.0f);  // farther ahead is higher

    Vec3 p(3, 0, 4);
    Vec3 s = cam->WorldToScreen(p, screen);
    Camera::Ray ray = cam->ScreenToWorldRay(Vec2(s), screen);
    float t = -ray.origin.y / ray.direction.y;  // to the ground plane
    ExpectNear(ray.At(t), p, 1e-2f);
}
