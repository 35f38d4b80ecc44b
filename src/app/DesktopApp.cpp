#include "app/DesktopApp.h"

#include "app/DesktopWindow.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "render/Renderer.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

namespace {
// The camera the game draws through: the first active one in the scene.
const engine::Camera* SceneCamera(engine::Scene& scene) {
    for (engine::Camera* c : scene.FindAll<engine::Camera>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

int RunDesktop(const Options& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    const std::string data = options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir;
    game::Game g({data, options.prefsPath, options.settings});
    if (!g.Start()) return 1;

    DesktopWindow window;  // before the renderer: its GL objects go while the context lives
    if (!window.Open()) return 1;
    render::Renderer renderer;
    if (!renderer.Init(data)) return 1;
    // The runtime is rebuilt by the debug reload, so it is asked for afresh every frame.
    window.Run(
        g.GetRuntime(), renderer, [&](float dt) { g.Frame(dt); },
        [&] { return SceneCamera(g.GetRuntime().GetScene()); });
    return 0;
}

}  // namespace app
