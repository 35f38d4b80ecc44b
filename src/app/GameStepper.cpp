#include "app/GameStepper.h"

#include <cmath>

#include "app/Script.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"

namespace app {

namespace {
constexpr double StepSeconds = engine::Time::FixedStep;
// Frames jitter around the display's period: a frame this close to a whole step runs it,
// so a 60 Hz display does not alternate between none and two.
constexpr double Slack = StepSeconds * 0.1;
}  // namespace

void GameStepper::Step() {
    if (Done()) return;
    if (_script && !_script->Apply(_game, Seconds())) _scriptFailed = true;
    for (auto& f : _before) f(_steps);
    _game.Frame(engine::Time::FixedStep);
    for (auto& f : _after) f(_steps);
    ++_steps;
}

int GameStepper::Frame(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0) _owed += realSeconds;
    int ran = 0;
    while (_owed >= StepSeconds - Slack && ran < MaxStepsPerFrame && !Done()) {
        Step();
        _owed -= StepSeconds;
        ++ran;
    }
    if (_owed >= StepSeconds - Slack || Done()) _owed = 0;
    return ran;
}

long long GameStepper::StepsIn(double seconds) { return std::llround(seconds / StepSeconds); }

double GameStepper::Seconds() const { return static_cast<double>(_steps) * StepSeconds; }

}  // namespace app
