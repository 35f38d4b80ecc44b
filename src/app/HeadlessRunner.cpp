#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/GameStepper.h"
#include "app/Script.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

bool AttachRecorder(game::Game& game, const std::string& path) {
    engine::AudioSystem& audio = game.GetRuntime().Audio();
    if (!audio.Bank()) {
        std::fprintf(stderr, "cannot record \"%s\": the game has no sounds\n", path.c_str());
        return false;
    }
    std::string why;
    auto recorder = engine::WavRecorder::Create(path, audio.Bank()->SampleRate(), why);
    if (!recorder) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return false;
    }
    audio.SetOutput(std::move(recorder));
    return true;
}

int RunHeadless(const Options& options) {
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
    if (options.seed) engine::Random::SeedAll(*options.seed);

    game::Game g({options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir, PrefsFile(options), options.settings});
    if (!g.Start()) return 1;
    // Headless plays into no device; a recording takes the sound of each step instead.
    if (!options.recordPath.empty() && !AttachRecorder(g, options.recordPath)) return 1;

    const long long frames = options.frames ? *options.frames : GameStepper::StepsIn(options.seconds.value_or(5.0));

    ScriptPlayer player(std::move(script), options.scriptPath);
    GameStepper stepper(g, &player);
    for (long long f = 0; f < frames; ++f) stepper.Step();
    int status = stepper.ScriptFailed() ? 1 : 0;
    // The dump shows the game as the run's last step left it; then the end of the run is
    // the game being closed, which saves.
    if (!options.dumpPath.empty() && !WriteDump(g, options.dumpPath)) status = 1;
    g.SaveIfPlaying();
    return status;
}

}  // namespace app
