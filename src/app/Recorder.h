#pragma once
// Writes a session's inputs, each with the step it reached the game before, as JSON lines:
//
//   {"recording": "stackade", "version": 1, "seed": 7, "data_version": "9f…", "settings": {}, "prefs": null}
//   {"f": 0, "screen": [360, 640]}
//   {"f": 312, "joystick": [0.0, 1.0]}
//   {"f": 9000, "end": true}
//
// The header holds what else decides the game: the seed, the data's version, the --set
// overrides and the preferences text the session started from (its save). A replay feeds
// the same inputs before the same steps and so ends in the same state.
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "app/InputEvent.h"

namespace app {

class GameStepper;

struct RecordingHeader {
    unsigned seed = 0;
    std::string dataVersion;
    std::map<std::string, std::string> settings;
    std::optional<std::string> prefs;  // the preferences file's text at the start; none: no file
};

class Recorder {
public:
    // `path` empty: kept in memory only (the page hands it out on request).
    Recorder(const GameStepper& stepper, RecordingHeader header, std::string path = "");
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    // The file could be opened (always true in memory).
    bool Ok(std::string& error) const;

    void Add(const InputEvent& event);
    // Closes the recording at the stepper's step: writes the end line. Further events are
    // ignored.
    bool Finish();
    // The whole text so far, with the end line a finish would write now.
    std::string Text() const;

private:
    void Line(const std::string& text);

    const GameStepper& _stepper;
    std::string _path;
    std::FILE* _file = nullptr;
    std::string _openError;
    std::string _text;
    bool _finished = false;
    bool _writeFailed = false;
};

}  // namespace app
