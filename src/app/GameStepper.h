#pragma once
// Runs the game in whole fixed steps of engine::Time::FixedStep, the headless runner's
// clock, whatever the frame rate of the front end: a bullet moves as far per step at 10
// frames a second as at 60, so it hits the same enemies, and one seed and one script give
// one game in the window, in the page and headless. The front end draws the state of the
// last step.
//
//   app::GameStepper stepper(game, &script);
//   stepper.StopAfter(frames);              // a timed run (optional)
//   stepper.Frame(realSecondsOfThisFrame);  // each drawn frame: the steps it owes
//   stepper.Step();                         // or one step (the headless runner)
//
// A script's inputs are applied by the game's clock, before the first step that starts at
// or after their time.
#include <functional>
#include <optional>
#include <vector>

namespace game {
class Game;
}

namespace app {

class ScriptPlayer;

class GameStepper {
public:
    // At most this many steps per drawn frame (a tenth of a second): 10 frames a second still
    // play at full speed. Time beyond it (a stall, a debugger) is dropped instead of caught
    // up, since catching up would make the next frame longer still.
    static constexpr int MaxStepsPerFrame = 6;

    explicit GameStepper(game::Game& game, ScriptPlayer* script = nullptr) : _game(game), _script(script) {}

    // Steps no more after `steps` steps; none: runs on.
    void StopAfter(std::optional<long long> steps) { _limit = steps; }
    bool Done() const { return _limit && _steps >= *_limit; }

    // Run in the order added before each step (after the script's inputs: a replay, the
    // autoplay player) and after it (the trace), with the number of the step.
    void BeforeEachStep(std::function<void(long long step)> f) { _before.push_back(std::move(f)); }
    void AfterEachStep(std::function<void(long long step)> f) { _after.push_back(std::move(f)); }

    // One step: the script's inputs due by its start, then the game. Nothing once done.
    void Step();
    // A drawn frame that lasted `realSeconds`: runs the steps it owes; answers how many.
    int Frame(double realSeconds);

    // Whole steps in `seconds` of game time, rounded to the nearest.
    static long long StepsIn(double seconds);

    long long Steps() const { return _steps; }
    double Seconds() const;
    // A script's dump step could not be written.
    bool ScriptFailed() const { return _scriptFailed; }

private:
    game::Game& _game;
    ScriptPlayer* _script;
    std::optional<long long> _limit;
    long long _steps = 0;
    double _owed = 0;  // real time not yet stepped; a little below 0 when a frame came early
    bool _scriptFailed = false;
    std::vector<std::function<void(long long)>> _before, _after;
};

}  // namespace app
