/*
 * Plays the game without a window, as fast as the steps run, from a script, a replay or neither.
 * Inputs are loaded first, then the random generators are seeded, the game is started, and the
 * script player, stepper and session tools are joined to it for the loop. Exit code 2 means a
 * script, replay or tool setup was refused; 1 means that starting or producing an output failed.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/DataVersion.h"
#include "app/GameStepper.h"
#include "app/Recording.h"
#include "app/Script.h"
#include "app/SessionTools.h"
#include "app/autoplay/AutoPlayer.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

namespace app {

// Call it after Start has succeeded, as both runners do: the recorder takes its sample rate from
// the sound bank. The audio system then owns the recorder.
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

namespace {
// A replay plays on preferences of its own: the recording's starting text in a scratch
// folder, so that neither the user's save nor the recording's is touched.
class ScratchPrefs {
public:
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string. _dir is set
    // only on success, which tells the destructor whether there is a folder to remove. Without
    // text no file is written.
    bool Make(const std::optional<std::string>& text, std::string& error) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackade-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error = "cannot make a scratch folder for the replay's preferences";
            return false;
        }
        _dir = pattern;
        if (text) std::ofstream(File(), std::ios::binary) << *text;
        return true;
    }
    std::string File() const { return (_dir / "prefs.json").string(); }
    ~ScratchPrefs() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }

private:
    std::filesystem::path _dir;
};
}  // namespace

int RunHeadless(const Options& given) {
    Options options = given;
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
    const std::string data = options.dataDir.empty() ? STACKADE_DATA_DIR : options.dataDir;
    std::optional<Recording> replay;
    // Declared before the game, so the folder outlives it and the closing save still has somewhere
    // to go.
    ScratchPrefs scratch;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = Recording::Load(options.replayPath, error);
        // The order matters: the header may be read only once the load has succeeded. Either
        // failure fills the same error text.
        if (!replay || !scratch.Make(replay->header.prefs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        const std::string version = DataVersion(data);
        if (version != replay->header.dataVersion)
            engine::Log::Warning("{0}: recorded with data version {1}, this data is {2}: the replay may go elsewhere",
                                 options.replayPath, replay->header.dataVersion, version);
        // The recording's seed and settings replace those given by the caller, before the seed,
        // header and game below are made from them.
        options.seed = replay->header.seed;
        options.settings = replay->header.settings;
        options.prefsPath = scratch.File();
    }
    const unsigned seed = options.seed.value_or(engine::Random::DefaultSeed);
    // Seeded before the game is built, so that random draws made while starting repeat as well.
    engine::Random::SeedAll(seed);
    const RecordingHeader header = SessionTools::Header(options, data, seed);

    game::Game g({data, PrefsFile(options), options.settings});
    if (!g.Start()) return 1;
    // Headless plays into no device; a recording takes the sound of each step instead.
    if (!options.soundPath.empty() && !AttachRecorder(g, options.soundPath)) return 1;

    // An explicit frame count wins over seconds, and seconds over the replay's own length; with
    // none of them the run lasts five seconds of game time.
    long long frames = GameStepper::StepsIn(5.0);
    if (options.frames) frames = *options.frames;
    else if (options.seconds) frames = GameStepper::StepsIn(*options.seconds);
    else if (replay) frames = replay->endStep;

    ScriptPlayer player(std::move(script), options.scriptPath);
    GameStepper stepper(g, &player);
    SessionTools tools(g, stepper, &player, options, header, replay ? &*replay : nullptr);
    std::string error;
    if (!tools.Ok(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    long long wonAt = -1;
    for (long long f = 0; f < frames; ++f) {
        stepper.Step();
        // --levels: a second past the last victory, so the trace shows it.
        if (options.levels && tools.Bot() && wonAt < 0 && tools.Bot()->LevelsWon() >= *options.levels) wonAt = f;
        // At 60 steps a second, a win at step 500 ends the loop after step 560. The frame count
        // still applies and can end it sooner.
        if (wonAt >= 0 && f - wonAt >= GameStepper::StepsIn(1.0)) break;
    }
    // From here a failure only sets the status, so the remaining outputs and the save still
    // happen.
    int status = stepper.ScriptFailed() ? 1 : 0;
    if (!tools.Finish()) status = 1;
    // The dump shows the game as the run's last step left it; then the end of the run is
    // the game being closed, which saves.
    if (!options.dumpPath.empty() && !WriteDump(g, options.dumpPath)) status = 1;
    g.SaveIfPlaying();
    return status;
}

}  // namespace app
