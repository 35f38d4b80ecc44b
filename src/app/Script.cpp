/*
 * Reads a script of timed actions, one JSON object a line, and plays it into the game. LoadScript
 * refuses the whole script at its first bad line and answers the steps sorted by time.
 * ScriptPlayer needs that order, since it keeps one index and stops at the first step not yet due.
 * Inputs go to the sink when there is one, else straight to the game; dumps and screenshots do not
 * pass through the sink. A failed dump makes Apply answer false, while a refused click or teleport
 * is only logged.
 */
#include "app/Script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/FileReader.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/log/Log.h"
#include "game/root/Game.h"

namespace app {

namespace {
// Two numbers no larger than `limit` either way.
bool ReadPair(const nlohmann::json& v, double limit, float& a, float& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // The negated form makes a NaN fail too. The outputs are set only once both numbers pass, and
    // a limit of the largest float keeps the casts below in range: 1e39 is refused.
    if (!(std::fabs(x) <= limit) || !(std::fabs(y) <= limit)) return false;
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}
}  // namespace

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error) {
    struct stat st {};
    // A stat that fails is not reported here; it falls through, and the read below gives the
    // reason.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = path + ": is a folder, not a script";
        return std::nullopt;
    }
    std::string all, why;
    if (!engine::FileReader::Read(path, all, why)) {
        error = path + ": cannot open the script (" + why + ")";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    std::string text;
    int lineNo = 0;
    for (std::size_t at = 0; at < all.size();) {
        // A last line without a newline makes find answer npos, which min brings down to the
        // text's size. For "a\nb" the lines end at 1 and 3, and `at` goes 0, 2, 4, which ends the
        // loop.
        const std::size_t end = std::min(all.find('\n', at), all.size());
        text.assign(all, at, end - at);
        at = end + 1;
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        // Blank lines are skipped after they were counted, so the line numbers in messages match
        // the file. The \r covers blank lines with Windows endings.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            // "[json.exception.out_of_range.406] number overflow parsing '1e400'" without the tag.
            std::string what = e.what();
            std::size_t cut = what.find("] ");
            return fail("not JSON (" + (cut == std::string::npos ? what : what.substr(cut + 2)) + ")");
        }
        if (!j.is_object()) return fail("not a JSON object");
        if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
            return fail("needs \"t\", the time in seconds");
        ScriptStep s;
        s.t = j["t"].get<double>();
        s.line = lineNo;
        // Each action overwrites the same fields of `s`, so a line with both "key" and "click"
        // would keep only the one met last. Counting them lets such a line, and one with no
        // action, be refused below.
        int actions = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const auto& v = it.value();
            if (k == "t") continue;
            ++actions;
            if (k == "joystick") {
                if (!ReadPair(v, 1.0, s.x, s.y)) return fail("\"joystick\" needs [x, y], each from -1 to 1");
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
                // Checking the name at load stops a misspelt key before the script starts, not
                // halfway through it.
                if (s.kind == ScriptStep::Kind::Key && engine::KeyFromName(s.text) == engine::Key::Unknown)
                    return fail("unknown key \"" + s.text + "\"");
            } else if (k == "teleport") {
                if (!ReadPair(v, std::numeric_limits<float>::max(), s.x, s.y)) return fail("\"teleport\" needs [x, z]");
                s.kind = ScriptStep::Kind::Teleport;
            } else {
                return fail("unknown action \"" + k + "\"");
            }
        }
        if (actions != 1) return fail("needs exactly one action besides \"t\"");
        steps.push_back(std::move(s));
    }
    // The sort must be stable: steps with the same time keep their order in the file. Times 2, 1,
    // 1 play as the second line, the third, then the first. Each step carries its own line number,
    // so warnings still point at the right place.
    std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.t < b.t; });
    return steps;
}

bool WriteDump(const game::Game& g, const std::string& path) {
    // The text is built before the file is opened, since "w" empties the file: should Dump throw,
    // the old contents are still there.
    const std::string text = g.Dump().dump(2) + "\n";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        engine::Log::Error("{0}: cannot write the state dump ({1})", path, std::strerror(errno));
        return false;
    }
    // A full disk shows only when the buffer goes out: every step is checked.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // Saved at once, because fclose may change errno.
    int err = errno;
    // The file is closed whether or not the write worked. A failure to close counts only if
    // nothing failed before it, so the first reason is the one logged.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) engine::Log::Error("{0}: cannot write the state dump ({1})", path, std::strerror(err));
    return ok;
}

bool ScriptPlayer::Apply(game::Game& g, double now) {
    bool ok = true;
    // The small slack lets a step through when `now` falls short by a rounding error: a step at
    // 1.0 is due at 0.9999999999. All steps due by now are played in this one call.
    while (_next < _steps.size() && _steps[_next].t <= now + 1e-9) {
        // The index moves on before the step acts, so a step that fails is not tried again.
        const ScriptStep& s = _steps[_next++];
        std::string why;
        using K = InputEvent::Kind;
        // Answers whether the input was accepted and leaves the reason in `why`. The braces fill
        // InputEvent by position, so they depend on its fields staying in the order kind, x, y,
        // text.
        auto send = [&](K kind, float x, float y, const std::string& text) {
            if (_sink) return _sink(InputEvent{kind, x, y, text}, why);
            engine::Input& in = g.GetInput();
            switch (kind) {
                case K::Joystick: in.HoldJoystick({x, y}); return true;
                case K::ReleaseJoystick: in.ReleaseJoystick(); return true;
                case K::KeyPress:
                    // Down and up at once still counts as pressed this frame.
                    in.KeyDown(text);
                    in.KeyUp(text);
                    return true;
                case K::Click: return g.Click(text, why);
                case K::Teleport: return g.Teleport(x, y, why);
                // Not reached by the switch below, which sends only the five kinds above.
                default: return true;
            }
        };
        switch (s.kind) {
            case ScriptStep::Kind::Joystick: send(K::Joystick, s.x, s.y, {}); break;
            case ScriptStep::Kind::Release: send(K::ReleaseJoystick, 0, 0, {}); break;
            case ScriptStep::Kind::Key: send(K::KeyPress, 0, 0, s.text); break;
            case ScriptStep::Kind::Click:
                if (!send(K::Click, 0, 0, s.text)) engine::Log::Warning("{0}:{1}: click \"{2}\": {3}", _path, s.line, s.text, why);
                break;
            // The permission is tested before `send`, so it holds for the sink as well as for the
            // direct call.
            case ScriptStep::Kind::Teleport:
                if (!_allowTeleport)
                    engine::Log::Warning("{0}:{1}: teleport works in the headless runner and development builds only",
                                         _path, s.line);
                else if (!send(K::Teleport, s.x, s.y, {}))
                    engine::Log::Warning("{0}:{1}: teleport: {2}", _path, s.line, why);
                break;
            // WriteDump stands first in the &&, so a later dump is still written after an earlier
            // one failed, and `ok` stays false.
            case ScriptStep::Kind::Dump: ok = WriteDump(g, s.text) && ok; break;
            // Without a screenshot function the step leaves a warning and does not change the
            // answer.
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
