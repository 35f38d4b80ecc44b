#pragma once
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace app {

// The camera the game draws through: the first active one in the scene; none before the
// scene has one.
inline const engine::Camera* SceneCamera(engine::Scene& scene) {
    for (engine::Camera* c : scene.FindAll<engine::Camera>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace app
