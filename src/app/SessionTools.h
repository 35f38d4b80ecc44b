#pragma once
// What every front end adds around a game run when asked: the input feed all inputs pass
// through, the recorder (--record), the autoplay player (--autoplay), the trace (--trace) and
// the replay of a recording (--replay, headless). The page has the feed and the recorder only:
// it offers none of the others, and leaving them out keeps its download small.
//
//   auto header = SessionTools::Header(options, dataDir, seed);   // before the game starts
//   game.Start(); GameStepper stepper(game, &script);
//   SessionTools tools(game, stepper, &script, options, header, replay);
//   if (!tools.Ok(error)) ...
//   ... run the steps ...
//   tools.Finish();
#include <memory>
#include <string>

#include "app/InputFeed.h"
#include "app/Options.h"
#include "app/Recorder.h"

namespace game {
class Game;
}

namespace app {

class GameStepper;
class ReplayPlayer;
class ScriptPlayer;
class Tracer;
struct Recording;
namespace autoplay {
class AutoPlayer;
}

class SessionTools {
public:
    // The recording's header for a session about to start: reads the preferences file the
    // game is going to start from and the data folder's version.
    static RecordingHeader Header(const Options& options, const std::string& dataDir, unsigned seed);

    // `recordInMemory`: keep a recording even without --record (the page hands it out).
    SessionTools(game::Game& game, GameStepper& stepper, ScriptPlayer* script, const Options& options,
                 const RecordingHeader& header, const Recording* replay, bool recordInMemory = false);
    ~SessionTools();
    bool Ok(std::string& error) const;

    InputFeed& Feed() { return _feed; }
    Recorder* GetRecorder() { return _recorder.get(); }
#ifndef __EMSCRIPTEN__
    autoplay::AutoPlayer* Bot() { return _bot.get(); }
#endif
    // After the last step: the replay's inputs of the end, the last sample, the end line.
    // False when the recording or the trace could not be written.
    bool Finish();

private:
    game::Game& _game;
    GameStepper& _stepper;
    InputFeed _feed;
    std::string _error;
    std::unique_ptr<Recorder> _recorder;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<Tracer> _tracer;
    std::unique_ptr<autoplay::AutoPlayer> _bot;
    std::unique_ptr<ReplayPlayer> _replay;
#endif
    bool _finished = false;
};

}  // namespace app
