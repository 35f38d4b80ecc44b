#include "app/DesktopApp.h"

#include "app/DesktopWindow.h"
#include "app/GameStepper.h"
#include "app/HeadlessRunner.h"
#include "app/SceneCamera.h"
#include "app/Script.h"
#include "app/SessionTools.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include "engine/audio/OpenALOutput.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"
#include "game/root/ProjectInstaller.h"
#include "render/Renderer.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif
// The font the build baked (stackade-fontbake): it draws whatever data folder is played.
#ifndef STACKADE_FONT_DIR
#define STACKADE_FONT_DIR "fonts"
#endif

namespace app {

int RunDesktop(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<ScriptStep> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        auto loaded = LoadScript(options.scriptPath, error);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        script = std::move(*loaded);
    }
    const unsigned seed = options.seed.value_or(engine::Random::DefaultSeed);
    engine::Random::SeedAll(seed);
    const std::string data = options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir;
    const RecordingHeader header = SessionTools::Header(options, data, seed);
    game::Game g({data, PrefsFile(options), options.settings});
    if (!g.Start()) return 1;
    if (!options.soundPath.empty()) {
        if (!AttachRecorder(g, options.soundPath)) return 1;
    } else if (const engine::SoundBank* bank = g.GetRuntime().Audio().Bank()) {
        // No device (a machine without sound, a test under Xvfb): the game plays silent.
        if (auto out = engine::OpenALOutput::Open(bank->SampleRate())) g.GetRuntime().Audio().SetOutput(std::move(out));
    }

    DesktopWindow window;  // before the renderer: its GL objects go while the context lives
    DesktopWindow::Options wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    if (!window.Open(wo)) return 1;
    render::Renderer renderer;
    if (!renderer.Init(data, STACKADE_FONT_DIR)) return 1;
    // --seconds (or --frames) stops the game after that much game time, shows the last step
    // (--screenshot saves that frame) and closes the window.
    // A script runs by the game's clock; its screenshot steps save the frame drawn next.
    ScriptPlayer player(std::move(script), options.scriptPath);
    player.AllowTeleport(g.Project()->Configs().Project.DevBuild);
    player.OnScreenshot([&](const std::string& path) { window.RequestScreenshot(path); });
    GameStepper stepper(g, &player);
    // After the window opened: a recording starts with the surface's size.
    SessionTools tools(g, stepper, &player, options, header, nullptr);
    std::string toolsError;
    if (!tools.Ok(toolsError)) {
        std::fprintf(stderr, "%s\n", toolsError.c_str());
        return 2;
    }
    window.SetFeed(&tools.Feed());
    if (options.frames)
        stepper.StopAfter(*options.frames);
    else if (options.seconds)
        stepper.StopAfter(GameStepper::StepsIn(*options.seconds));
    bool shot = false;
    double firstFrameMs = -1;
    window.Run(
        g.GetRuntime(), renderer,
        [&](float dt) {
            if (firstFrameMs < 0)
                firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            stepper.Frame(dt);
            if (!stepper.Done()) return;
            if (!shot) {
                if (!options.screenshotPath.empty()) window.RequestScreenshot(options.screenshotPath);
                shot = true;
            } else {
                window.RequestClose();
            }
        },
        [&] { return SceneCamera(g.GetRuntime().GetScene()); });
    const bool finished = tools.Finish();
    // The dump shows the game as the last step left it, before the save of the closed window.
    const bool dumped = options.dumpPath.empty() || WriteDump(g, options.dumpPath);
    g.SaveIfPlaying();  // the window was closed
    if (options.seconds || options.frames) {
        // A timed run reports what a frame costs, for the figures in the notes.
        const auto& st = window.FrameStats();
        if (st.frames > 0) {
            std::printf("frames %lld, work per frame %.2f ms (game %.3f ms), first frame started %.0f ms after launch\n", st.frames,
                        st.workMilliseconds / st.frames, st.frameMilliseconds / st.frames, firstFrameMs);
            std::vector<float> times = st.workTimes;
            auto at = [&](double share) {
                auto it = times.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(times.size() - 1));
                std::nth_element(times.begin(), it, times.end());
                return *it;
            };
            if (!times.empty())
                std::printf("work per frame median %.2f ms, 95th percentile %.2f ms; world drawn at %.2f of the window's "
                            "resolution at the end, %.2f at the least\n",
                            at(0.5), at(0.95), renderer.Settings().resolutionScale, st.lowestScale);
        }
    }
    if (!dumped || !finished) return 1;
    return stepper.ScriptFailed() ? 1 : 0;
}

}  // namespace app
