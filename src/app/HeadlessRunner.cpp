#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/Script.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

namespace {
bool WriteDump(const game::Game& g, const std::string& path) {
    std::ofstream out(path);
    if (!out) {
        engine::Log::Error("{0}: cannot write the state dump", path);
        return false;
    }
    out << g.Dump().dump(2) << '\n';
    return static_cast<bool>(out);
}
}  // namespace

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

    game::Game g({options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir, options.prefsPath, options.settings});
    if (!g.Start()) return 1;

    const double step = engine::Time::FixedStep;
    long long frames = 0;
    if (options.frames)
        frames = *options.frames;
    else
        frames = static_cast<long long>(std::llround(options.seconds.value_or(5.0) / step));

    std::size_t next = 0;
    int status = 0;
    for (long long f = 0; f < frames; ++f) {
        // Inputs due by the start of this frame are applied before it runs.
        const double now = static_cast<double>(f) * step;
        while (next < script.size() && script[next].t <= now + 1e-9) {
            const ScriptStep& s = script[next++];
            std::string why;
            switch (s.kind) {
                case ScriptStep::Kind::Joystick: g.GetInput().HoldJoystick({s.x, s.y}); break;
                case ScriptStep::Kind::Release: g.GetInput().ReleaseJoystick(); break;
                case ScriptStep::Kind::Key:
                    if (!g.GetInput().KeyDown(s.text)) {
                        std::fprintf(stderr, "%s:%d: unknown key \"%s\"\n", options.scriptPath.c_str(), s.line,
                                     s.text.c_str());
                        return 2;
                    }
                    g.GetInput().KeyUp(s.text);
                    break;
                case ScriptStep::Kind::Click:
                    if (!g.Click(s.text, why))
                        engine::Log::Warning("{0}:{1}: click \"{2}\": {3}", options.scriptPath, s.line, s.text, why);
                    break;
                case ScriptStep::Kind::Teleport:
                    if (!g.Teleport(s.x, s.y, why))
                        engine::Log::Warning("{0}:{1}: teleport: {2}", options.scriptPath, s.line, why);
                    break;
                case ScriptStep::Kind::Dump:
                    if (!WriteDump(g, s.text)) status = 1;
                    break;
            }
        }
        g.Frame(static_cast<float>(step));
    }
    if (!options.dumpPath.empty() && !WriteDump(g, options.dumpPath)) status = 1;
    return status;
}

}  // namespace app
