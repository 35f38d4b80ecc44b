#pragma once
// One thing a player did, as a front end hands it to the game: the unit a recording is made
// of. Pointer positions are in screen pixels (y up), joystick directions from -1 to 1.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

struct InputEvent {
    enum class Kind {
        Screen,          // the window's size in pixels: x, y
        PointerDown,     // x, y
        PointerMove,     // x, y
        PointerUp,       // x, y
        PointerCancel,   // x, y: the browser took the touch (a system gesture)
        KeyDown,         // text: the key's name
        KeyUp,           // text
        KeyPress,        // text: down and up within one frame
        ReleaseAll,      // the window lost the focus
        Joystick,        // x, y: a direction held
        ReleaseJoystick,
        Click,           // text: an interface button's path
        Teleport,        // x, z (development builds and the headless runner)
    };
    Kind kind = Kind::ReleaseJoystick;
    float x = 0, y = 0;
    std::string text;

    // The recording's form: {"screen": [w, h]}, {"down": [x, y]}, {"key": "S"}, ...
    void ToJson(nlohmann::json& out) const;
    // None, with `error` filled, for a line that is no event.
    static std::optional<InputEvent> FromJson(const nlohmann::json& in, std::string& error);
};

}  // namespace app
