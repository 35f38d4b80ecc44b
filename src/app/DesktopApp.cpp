#include "app/DesktopApp.h"

#include "app/DesktopWindow.h"
#include "app/SceneCamera.h"

#include <fstream>
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "render/Renderer.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

int RunDesktop(const Options& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    const std::string data = options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir;
    game::Game g({data, options.prefsPath, options.settings});
    if (!g.Start()) return 1;

    DesktopWindow window;  // before the renderer: its GL objects go while the context lives
    if (!window.Open()) return 1;
    render::Renderer renderer;
    if (!renderer.Init(data)) return 1;
    // --seconds closes the window after that much real time (screenshots, screen tests);
    // --screenshot saves the frame drawn last.
    double elapsed = 0;
    bool shot = false;
    window.Run(
        g.GetRuntime(), renderer,
        [&](float dt) {
            g.Frame(dt);
            elapsed += dt;
            if (options.seconds && elapsed >= *options.seconds && !shot) {
                if (!options.screenshotPath.empty()) window.RequestScreenshot(options.screenshotPath);
                shot = true;
            } else if (shot) {
                window.RequestClose();
            }
        },
        [&] { return SceneCamera(g.GetRuntime().GetScene()); });
    if (!options.dumpPath.empty()) {
        std::ofstream out(options.dumpPath);
        out << g.Dump().dump(2) << '\n';
    }
    return 0;
}

}  // namespace app
