/*
 * Keeps a session's inputs as JSON lines in memory and, when a path is given, in a file as well.
 * The constructor writes the header, Add a line for an event under the stepper's current step, and
 * Finish the end line, all through Line. The destructor finishes a recording still open and asks
 * the stepper for its step, so the stepper must outlive the recorder.
 */
#include "app/Recorder.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/GameStepper.h"
#include "engine/log/Log.h"

namespace app {

namespace {
std::string EndLine(long long step) { return "{\"end\":true,\"f\":" + std::to_string(step) + "}"; }
}  // namespace

Recorder::Recorder(const GameStepper& stepper, RecordingHeader header, std::string path)
    : _stepper(stepper), _path(std::move(path)) {
    if (!_path.empty()) {
        _file = std::fopen(_path.c_str(), "w");
        // A constructor has no result to answer, so the reason waits here for Ok.
        if (!_file) _openError = _path + ": cannot write the recording (" + std::strerror(errno) + ")";
    }
    nlohmann::json h = {{"recording", "stackade"}, {"version", 1}, {"seed", header.seed},
                        {"data_version", header.dataVersion}, {"settings", header.settings}};
    h["prefs"] = header.prefs ? nlohmann::json(*header.prefs) : nlohmann::json(nullptr);
    Line(h.dump());
}

Recorder::~Recorder() {
    Finish();
    if (_file) std::fclose(_file);
}

bool Recorder::Ok(std::string& error) const {
    error = _openError;
    return _openError.empty();
}

void Recorder::Line(const std::string& text) {
    _text += text;
    _text += '\n';
    // After one failed write the file gets nothing more, so the error is logged once; the text in
    // memory still grows.
    if (_file && !_writeFailed) {
        // Lines go out as they come: a session that ends badly still leaves its inputs.
        if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fputc('\n', _file) == EOF ||
            std::fflush(_file) != 0) {
            _writeFailed = true;
            engine::Log::Error("{0}: cannot write the recording ({1})", _path, std::strerror(errno));
        }
    }
}

void Recorder::Add(const InputEvent& event) {
    if (_finished) return;
    nlohmann::json j;
    j["f"] = _stepper.Steps();
    event.ToJson(j);
    Line(j.dump());
}

bool Recorder::Finish() {
    if (_finished) return !_writeFailed;
    Line(EndLine(_stepper.Steps()));
    _finished = true;
    return _openError.empty() && !_writeFailed;
}

std::string Recorder::Text() const { return _finished ? _text : _text + EndLine(_stepper.Steps()) + "\n"; }

}  // namespace app
