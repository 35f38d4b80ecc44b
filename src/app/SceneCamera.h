#pragma once
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace app {

// The camera the game draws through: the scene's first live camera, which the cameras keep
// listed themselves, so a frame does not walk the scene's objects to find it; none before
// the scene has one.
inline const engine::Camera* SceneCamera(engine::Scene& scene) { return engine::Camera::MainOf(scene); }

}  // namespace app
