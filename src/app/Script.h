#pragma once
// Timed inputs for the headless runner, one JSON object a line:
//   {"t": 1.5, "joystick": [0, 1]}   hold the joystick in a direction (x and y from -1 to 1)
//   {"t": 3, "release": true}        let go of it
//   {"t": 4, "key": "S"}             press a key for one frame
//   {"t": 5, "click": "GameWindow/PlayButton"}
//   {"t": 6, "teleport": [x, z]}     move the player (headless and development builds)
//   {"t": 7, "dump": "FILE"}         write the state dump
//   {"t": 8, "screenshot": "FILE"}   save the frame as a PNG (desktop window only)
// Lines are applied at the first frame whose time reaches t, in file order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputEvent.h"

namespace app {

struct ScriptStep {
    enum class Kind { Joystick, Release, Key, Click, Teleport, Dump, Screenshot };
    double t = 0;
    Kind kind = Kind::Release;
    float x = 0, y = 0;  // joystick direction, or teleport x and z
    std::string text;    // key name, click path or dump file
    int line = 0;
};

// Loads a script; on a bad line answers nothing and fills `error` with "FILE:LINE: why".
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error);

}  // namespace app

namespace game {
class Game;
}

namespace app {

// Plays a loaded script into a running game, by the game's clock.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptStep> steps, std::string path) : _steps(std::move(steps)), _path(std::move(path)) {}
    // Where screenshot steps go; without it they are skipped with a warning.
    void OnScreenshot(std::function<void(const std::string&)> f) { _screenshot = std::move(f); }
    // Where the inputs go instead of straight to the game (a recording InputFeed).
    using Sink = std::function<bool(const InputEvent&, std::string& why)>;
    void Route(Sink sink) { _sink = std::move(sink); }
    // Teleports are for the headless runner and development builds only.
    void AllowTeleport(bool allow) { _allowTeleport = allow; }
    // Applies every step due by `now` (seconds since the start); false when a dump could
    // not be written.
    bool Apply(game::Game& g, double now);

private:
    std::vector<ScriptStep> _steps;
    std::string _path;
    std::size_t _next = 0;
    std::function<void(const std::string&)> _screenshot;
    bool _allowTeleport = true;
    Sink _sink;
};

// Writes the state dump; an error line and false when the file cannot be written.
bool WriteDump(const game::Game& g, const std::string& path);

}  // namespace app
