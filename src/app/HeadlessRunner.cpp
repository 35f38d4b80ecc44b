#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/Script.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {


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
    if (options.seed) engine::Random::Seed(*options.seed);

    game::Game g({options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir, PrefsFile(options), options.settings});
    if (!g.Start()) return 1;

    const double step = engine::Time::FixedStep;
    long long frames = 0;
    if (options.frames)
        frames = *options.frames;
    else
        frames = static_cast<long long>(std::llround(options.seconds.value_or(5.0) / step));

    ScriptPlayer player(std::move(script), options.scriptPath);
    int status = 0;
    for (long long f = 0; f < frames; ++f) {
        // Inputs due by the start of this frame are applied before it runs.
        if (!player.Apply(g, static_cast<double>(f) * step)) status = 1;
        g.Frame(static_cast<float>(step));
    }
    // The end of a run is the game being closed.
    g.SaveIfPlaying();
    if (!options.dumpPath.empty() && !WriteDump(g, options.dumpPath)) status = 1;
    return status;
}

}  // namespace app
