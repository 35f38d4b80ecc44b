#pragma once
// Timed inputs for the headless runner, one JSON object a line:
//   {"t": 1.5, "joystick": [0, 1]}   hold the joystick in a direction
//   {"t": 3, "release": true}        let go of it
//   {"t": 4, "key": "S"}             press a key for one frame
//   {"t": 5, "click": "GameWindow/PlayButton"}
//   {"t": 6, "teleport": [x, z]}     move the player (headless and development builds)
//   {"t": 7, "dump": "FILE"}         write the state dump
// Lines are applied at the first frame whose time reaches t, in file order.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind { Joystick, Release, Key, Click, Teleport, Dump };
    double t = 0;
    Kind kind = Kind::Release;
    float x = 0, y = 0;  // joystick direction, or teleport x and z
    std::string text;    // key name, click path or dump file
    int line = 0;
};

// Loads a script; on a bad line answers nothing and fills `error` with "FILE:LINE: why".
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error);

}  // namespace app
