/*
 * Turns one input event into the JSON of a recording line and back. Both directions walk the same
 * table, which ties a kind to its JSON key and to one of three value shapes: two numbers, a text,
 * or the flag true. Writing adds the key to an object that may already hold other fields, such as
 * the step. Reading passes over keys it does not know and checks the value before it answers an
 * event.
 */
#include "app/InputEvent.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/input/Key.h"

namespace app {

namespace {
struct Name {
    InputEvent::Kind kind;
    const char* name;
    enum { Pair, Text, Flag } form;
};
// A kind without a row is written as nothing and cannot be read back, so a new Kind needs one
// here. Order matters when a line holds two known keys: {"up": [1, 2], "down": [3, 4]} reads as a
// down at 3, 4.
constexpr Name Names[] = {
    {InputEvent::Kind::Screen, "screen", Name::Pair},      {InputEvent::Kind::PointerDown, "down", Name::Pair},
    {InputEvent::Kind::PointerMove, "move", Name::Pair},   {InputEvent::Kind::PointerUp, "up", Name::Pair},
    {InputEvent::Kind::PointerCancel, "cancel", Name::Pair},
    {InputEvent::Kind::KeyDown, "key_down", Name::Text},   {InputEvent::Kind::KeyUp, "key_up", Name::Text},
    {InputEvent::Kind::KeyPress, "key", Name::Text},       {InputEvent::Kind::ReleaseAll, "release_all", Name::Flag},
    {InputEvent::Kind::Joystick, "joystick", Name::Pair},  {InputEvent::Kind::ReleaseJoystick, "release", Name::Flag},
    {InputEvent::Kind::Click, "click", Name::Text},        {InputEvent::Kind::Teleport, "teleport", Name::Pair},
};
}  // namespace

void InputEvent::ToJson(nlohmann::json& out) const {
    for (const Name& n : Names) {
        if (n.kind != kind) continue;
        // Floats widen to doubles exactly and print so that they read back to the same bits.
        if (n.form == Name::Pair) out[n.name] = {static_cast<double>(x), static_cast<double>(y)};
        else if (n.form == Name::Text) out[n.name] = text;
        else out[n.name] = true;
    }
}

std::optional<InputEvent> InputEvent::FromJson(const nlohmann::json& in, std::string& error) {
    for (const Name& n : Names) {
        auto it = in.find(n.name);
        if (it == in.end()) continue;
        InputEvent e;
        e.kind = n.kind;
        const nlohmann::json& v = *it;
        if (n.form == Name::Pair) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
                !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
                error = std::string("\"") + n.name + "\" needs two numbers";
                return std::nullopt;
            }
            e.x = static_cast<float>(v[0].get<double>());
            e.y = static_cast<float>(v[1].get<double>());
            // The range is tested after narrowing to float, so 1.00000001, which rounds to 1,
            // still passes.
            if (n.kind == Kind::Joystick && (std::fabs(e.x) > 1 || std::fabs(e.y) > 1)) {
                error = "\"joystick\" needs [x, y], each from -1 to 1";
                return std::nullopt;
            }
        } else if (n.form == Name::Text) {
            if (!v.is_string() || v.get<std::string>().empty()) {
                error = std::string("\"") + n.name + "\" needs a text";
                return std::nullopt;
            }
            e.text = v.get<std::string>();
            if ((n.kind == Kind::KeyDown || n.kind == Kind::KeyUp || n.kind == Kind::KeyPress) &&
                engine::KeyFromName(e.text) == engine::Key::Unknown) {
                error = "unknown key \"" + e.text + "\"";
                return std::nullopt;
            }
        } else if (!v.is_boolean() || !v.get<bool>()) {
            // The flag false is an error, not a missing event: {"release": false} is refused.
            error = std::string("\"") + n.name + "\" needs true";
            return std::nullopt;
        }
        return e;
    }
    error = "no input in the line";
    return std::nullopt;
}

}  // namespace app
