#pragma once
// The one door a front end's input goes through to the game (window events, the page's
// touches, a script, the autoplay player, a replay), so that a recorder placed here sees
// everything a session did, in order, at the step it reached the game.
//
//   InputFeed feed(game);
//   feed.SetRecorder(&recorder);          // optional
//   feed.Apply({InputEvent::Kind::Joystick, 0, 1});
#include <string>

#include "app/InputEvent.h"

namespace game {
class Game;
}

namespace app {

class Recorder;

class InputFeed {
public:
    explicit InputFeed(game::Game& game) : _game(game) {}
    void SetRecorder(Recorder* recorder) { _recorder = recorder; }
    Recorder* GetRecorder() const { return _recorder; }
    // Hands the event to the game (and the recorder); false with a reason when a click or a
    // teleport found nothing to act on.
    bool Apply(const InputEvent& event, std::string& why);
    bool Apply(const InputEvent& event) {
        std::string why;
        return Apply(event, why);
    }

private:
    game::Game& _game;
    Recorder* _recorder = nullptr;
};

}  // namespace app
