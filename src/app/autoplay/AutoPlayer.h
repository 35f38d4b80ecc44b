#pragma once
// A player program: it looks at the state dump a few times a second (what the screen shows),
// chooses the most pressing goal, walks to the station's zone by the joystick and stands
// there until the goal is met; windows' play buttons it presses. Every input goes through
// the InputFeed, so a recording of its session replays without it.
//
//   AutoPlayer bot(game, feed);
//   stepper.BeforeEachStep([&](long long step) { bot.BeforeStep(step); });
#include <optional>
#include <string>

#include "app/autoplay/GoalChooser.h"
#include "app/autoplay/Observation.h"
#include "app/autoplay/PathWalker.h"
#include "app/autoplay/ProgressGuard.h"
#include "engine/math/Math.h"

namespace game {
class Game;
}

namespace app {
class InputFeed;
}

namespace app::autoplay {

class AutoPlayer {
public:
    // A look every this many steps: a tenth of a second, a person's reaction.
    static constexpr long long StepsPerLook = 6;

    AutoPlayer(game::Game& game, InputFeed& feed) : _game(game), _feed(feed), _walker(game) {}
    void BeforeStep(long long step);
    GoalChooser& Chooser() { return _chooser; }
    // The goal being followed, "" when none.
    std::string CurrentGoal() const { return _plan ? _plan->goal : std::string(); }
    // Levels seen won since the start.
    int LevelsWon() const { return _levelsWon; }

private:
    void Look();
    void Act();
    void Hold(engine::Vec2 direction);
    void Release();
    void Drop(bool avoidStation);
    // The station or spot the plan walks to; none once it is gone.
    const Station* Target(const Observation& o);

    game::Game& _game;
    InputFeed& _feed;
    GoalChooser _chooser;
    PathWalker _walker;
    ProgressGuard _guard;
    Observation _seen;
    Memory _memory;
    std::optional<Plan> _plan;
    std::optional<Station> _spot;  // the plan's spot at the last look
    double _planStarted = 0, _clickedAt = -1;
    bool _arrived = false;
    double _progressValue = 0, _progressSince = 0;  // the plan's progress number while standing
    std::optional<engine::Vec2> _held;
    // Progress on the way, to notice being stuck against something.
    engine::Vec2 _progressAt{0.0f};
    double _progressTime = 0;
    int _stuck = 0;
    int _levelsWon = 0, _wonLevel = 0;
};

}  // namespace app::autoplay
