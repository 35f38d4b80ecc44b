/*
 * Attaches the optional parts of a run to one stepper and one input feed. Script, replay and
 * autoplay inputs all go through _feed, so a recorder set on it is there before any of them
 * arrive. The constructor stops at the first output that fails to open and keeps the reason for
 * Ok, which has to be checked before stepping. Finish closes the outputs once, at the latest from
 * the destructor.
 */
#include "app/SessionTools.h"

#include "app/GameStepper.h"
#include "app/Script.h"
#include "engine/data/FileReader.h"
#ifndef __EMSCRIPTEN__
#include "app/DataVersion.h"
#include "app/Recording.h"
#include "app/Tracer.h"
#include "app/autoplay/AutoPlayer.h"
#endif
#include "engine/ui/Screen.h"
#include "game/root/Game.h"

namespace app {

RecordingHeader SessionTools::Header(const Options& options, const std::string& dataDir, unsigned seed) {
    RecordingHeader h;
    h.seed = seed;
    h.settings = options.settings;
    if (options.recordPath.empty()) return h;  // the page fills in the rest itself
#ifndef __EMSCRIPTEN__
    h.dataVersion = DataVersion(dataDir);
#endif
    std::string text, why;
    // Preferences that cannot be read are no error: h.prefs keeps its default and the reason is
    // dropped.
    if (engine::FileReader::Read(PrefsFile(options), text, why)) h.prefs = std::move(text);
    return h;
}

SessionTools::SessionTools(game::Game& game, GameStepper& stepper, ScriptPlayer* script, const Options& options,
                           const RecordingHeader& header, const Recording* replay, bool recordInMemory)
    : _game(game), _stepper(stepper), _feed(game) {
    if (!options.recordPath.empty() || recordInMemory) {
        _recorder = std::make_unique<Recorder>(stepper, header, options.recordPath);
        if (!_recorder->Ok(_error)) return;
        _feed.SetRecorder(_recorder.get());
        // The surface's size places the joystick and the buttons.
        const engine::Vec2 size = engine::Screen::Size();
        // Sent after SetRecorder so that the size passes through the recorder too, ahead of the
        // inputs of the run.
        _feed.Apply({InputEvent::Kind::Screen, size.x, size.y, {}});
    }
    if (script) script->Route([this](const InputEvent& e, std::string& why) { return _feed.Apply(e, why); });
#ifndef __EMSCRIPTEN__
    if (!options.tracePath.empty()) {
        _tracer = std::make_unique<Tracer>(game, options.tracePath);
        if (!_tracer->Ok(_error)) return;
        // The hooks hold raw pointers to objects owned here, so the stepper must not step once
        // this object is gone.
        stepper.AfterEachStep([t = _tracer.get()](long long step) { t->AfterStep(step); });
    }
    if (replay) {
        _replay = std::make_unique<ReplayPlayer>(*replay, _feed);
        stepper.BeforeEachStep([r = _replay.get()](long long step) { r->Apply(step); });
    }
    if (options.autoplay) {
        _bot = std::make_unique<autoplay::AutoPlayer>(game, _feed);
        stepper.BeforeEachStep([b = _bot.get()](long long step) { b->BeforeStep(step); });
    }
#endif
}

SessionTools::~SessionTools() { Finish(); }

bool SessionTools::Ok(std::string& error) const {
    error = _error;
    return _error.empty();
}

bool SessionTools::Finish() {
    // Later calls answer true without looking again; a failed write shows only in the first call's
    // result.
    if (_finished) return true;
    _finished = true;
    bool ok = true;
#ifndef __EMSCRIPTEN__
    // Inputs that came after the last step still reached the game before its dump.
    if (_replay) _replay->Apply(_stepper.Steps());
    if (_tracer) {
        _tracer->Finish(_stepper.Steps());
        std::string e;
        ok = _tracer->Ok(e) && ok;
    }
#endif
    // Finish stands left of && so that the recording is completed even when the trace has failed.
    if (_recorder) ok = _recorder->Finish() && ok;
    return ok;
}

}  // namespace app
