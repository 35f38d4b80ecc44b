/*
 * Reads a recording back into a header and a list of events with their steps, then feeds those
 * events to a running game. Load wants the header on the first line that is not blank, then events
 * whose steps may repeat but not fall, then at most one end line with nothing but blank lines
 * after it. ReplayPlayer relies on that order, as its index only moves forward. It holds
 * references, so the recording and the feed must outlive it.
 */
#include "app/Recording.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/InputFeed.h"
#include "engine/log/Log.h"

namespace app {

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the recording (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    Recording r;
    std::string text;
    int lineNo = 0;
    bool header = false, ended = false;
    long long last = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad JSON comes back as a discarded value, which is no object, so
        // the one test below catches both bad syntax and a wrong shape.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (!j.is_object()) return fail("not a JSON object");
        // value() throws when a field is there with another type, such as "version": "1"; the
        // catch turns that into a message with the line number.
        try {
        if (!header) {
            if (j.value("recording", "") != "stackade") return fail("not a stackade recording (no header line)");
            if (j.value("version", 0) != 1) return fail("unknown recording version " + j.value("version", nlohmann::json()).dump());
            // On an object that is not const, [] adds a null for a missing key, so a missing seed
            // fails the type test like a wrong one. The same holds for "data_version" and "f"
            // below.
            const auto& seed = j["seed"];
            if (!seed.is_number_unsigned() || seed.get<unsigned long long>() > 0xffffffffull)
                return fail("\"seed\" needs a whole number");
            r.header.seed = seed.get<unsigned>();
            if (!j["data_version"].is_string()) return fail("\"data_version\" needs a text");
            r.header.dataVersion = j["data_version"].get<std::string>();
            if (j.contains("settings")) {
                if (!j["settings"].is_object()) return fail("\"settings\" needs an object of texts");
                for (auto it = j["settings"].begin(); it != j["settings"].end(); ++it) {
                    if (!it.value().is_string()) return fail("setting \"" + it.key() + "\" needs a text");
                    r.header.settings[it.key()] = it.value().get<std::string>();
                }
            }
            if (j.contains("prefs") && !j["prefs"].is_null()) {
                if (!j["prefs"].is_string()) return fail("\"prefs\" needs a text or null");
                r.header.prefs = j["prefs"].get<std::string>();
            }
            header = true;
            continue;
        }
        if (ended) return fail("an input after the end line");
        if (!j["f"].is_number_unsigned()) return fail("needs \"f\", the step number");
        const long long f = j["f"].get<long long>();
        if (f < last) return fail("steps go backwards (" + std::to_string(f) + " after " + std::to_string(last) + ")");
        last = f;
        if (j.contains("end")) {
            r.endStep = f;
            ended = true;
            continue;
        }
        std::string why;
        auto e = InputEvent::FromJson(j, why);
        if (!e) return fail(why);
        r.events.emplace_back(f, std::move(*e));
        } catch (const nlohmann::json::exception&) {
            return fail("a field of the wrong type");
        }
    }
    if (!header) {
        error = path + ": empty, not a recording";
        return std::nullopt;
    }
    if (!ended) r.endStep = last;
    return r;
}

void ReplayPlayer::Apply(long long step) {
    const auto& ev = _recording.events;
    // With events at steps 0, 0 and 5, Apply(0) feeds two, Apply(4) none and Apply(7) the third: a
    // step the caller jumps over loses no event.
    while (_next < ev.size() && ev[_next].first <= step) {
        std::string why;
        // A refused event is logged and passed over, so the replay goes on.
        if (!_feed.Apply(ev[_next].second, why)) engine::Log::Warning("replay, step {0}: {1}", ev[_next].first, why);
        ++_next;
    }
}

}  // namespace app
