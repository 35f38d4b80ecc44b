#include "app/Script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/Key.h"
#include "engine/log/Log.h"
#include "game/core/Game.h"

namespace app {

namespace {
bool ReadPair(const nlohmann::json& v, float& a, float& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = v[0].get<float>();
    b = v[1].get<float>();
    return true;
}
}  // namespace

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the script";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
            return fail("needs \"t\", the time in seconds");
        ScriptStep s;
        s.t = j["t"].get<double>();
        s.line = lineNo;
        int actions = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const auto& v = it.value();
            if (k == "t") continue;
            ++actions;
            if (k == "joystick") {
                if (!ReadPair(v, s.x, s.y)) return fail("\"joystick\" needs [x, y]");
                s.kind = ScriptStep::Kind::Joystick;
            } else if (k == "release") {
                if (!v.is_boolean() || !v.get<bool>()) return fail("\"release\" needs true");
                s.kind = ScriptStep::Kind::Release;
            } else if (k == "key" || k == "click" || k == "dump" || k == "screenshot") {
                if (!v.is_string() || v.get<std::string>().empty()) return fail("\"" + k + "\" needs a text");
                s.text = v.get<std::string>();
                s.kind = k == "key"     ? ScriptStep::Kind::Key
                         : k == "click" ? ScriptStep::Kind::Click
                         : k == "dump"  ? ScriptStep::Kind::Dump
                                        : ScriptStep::Kind::Screenshot;
                if (s.kind == ScriptStep::Kind::Key && engine::KeyFromName(s.text) == engine::Key::Unknown)
                    return fail("unknown key \"" + s.text + "\"");
            } else if (k == "teleport") {
                if (!ReadPair(v, s.x, s.y)) return fail("\"teleport\" needs [x, z]");
                s.kind = ScriptStep::Kind::Teleport;
            } else {
                return fail("unknown action \"" + k + "\"");
            }
        }
        if (actions != 1) return fail("needs exactly one action besides \"t\"");
        steps.push_back(std::move(s));
    }
    std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.t < b.t; });
    return steps;
}

bool WriteDump(const game::Game& g, const std::string& path) {
    std::ofstream out(path);
    if (!out) {
        engine::Log::Error("{0}: cannot write the state dump", path);
        return false;
    }
    out << g.Dump().dump(2) << '\n';
    return static_cast<bool>(out);
}

bool ScriptPlayer::Apply(game::Game& g, double now) {
    bool ok = true;
    while (_next < _steps.size() && _steps[_next].t <= now + 1e-9) {
        const ScriptStep& s = _steps[_next++];
        std::string why;
        switch (s.kind) {
            case ScriptStep::Kind::Joystick: g.GetInput().HoldJoystick({s.x, s.y}); break;
            case ScriptStep::Kind::Release: g.GetInput().ReleaseJoystick(); break;
            case ScriptStep::Kind::Key:
                // Down and up at once still counts as pressed this frame.
                g.GetInput().KeyDown(s.text);
                g.GetInput().KeyUp(s.text);
                break;
            case ScriptStep::Kind::Click:
                if (!g.Click(s.text, why)) engine::Log::Warning("{0}:{1}: click \"{2}\": {3}", _path, s.line, s.text, why);
                break;
            case ScriptStep::Kind::Teleport:
                if (!_allowTeleport)
                    engine::Log::Warning("{0}:{1}: teleport works in the headless runner and development builds only",
                                         _path, s.line);
                else if (!g.Teleport(s.x, s.y, why))
                    engine::Log::Warning("{0}:{1}: teleport: {2}", _path, s.line, why);
                break;
            case ScriptStep::Kind::Dump: ok = WriteDump(g, s.text) && ok; break;
            case ScriptStep::Kind::Screenshot:
                if (_screenshot)
                    _screenshot(s.text);
                else
                    engine::Log::Warning("{0}:{1}: screenshots need the desktop window", _path, s.line);
                break;
        }
    }
    return ok;
}

}  // namespace app
