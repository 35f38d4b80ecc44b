#include "app/Script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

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
            } else if (k == "key" || k == "click" || k == "dump") {
                if (!v.is_string() || v.get<std::string>().empty()) return fail("\"" + k + "\" needs a text");
                s.text = v.get<std::string>();
                s.kind = k == "key" ? ScriptStep::Kind::Key
                                    : (k == "click" ? ScriptStep::Kind::Click : ScriptStep::Kind::Dump);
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

}  // namespace app
