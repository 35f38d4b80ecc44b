#pragma once
// A recording read back (the format is described in Recorder.h), and its inputs fed into a
// running game before the steps they were recorded at:
//
//   auto rec = Recording::Load(path, error);
//   ReplayPlayer replay(*rec, feed);
//   each step: replay.Apply(stepper.Steps()); stepper.Step();
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/InputEvent.h"
#include "app/Recorder.h"

namespace app {

class InputFeed;

struct Recording {
    RecordingHeader header;
    std::vector<std::pair<long long, InputEvent>> events;  // by step, in the order recorded
    long long endStep = 0;  // the step the session stopped at; without an end line, the last event's

    // None with "FILE:LINE: why" in `error` when the file is missing or a line is bad.
    static std::optional<Recording> Load(const std::string& path, std::string& error);
};

class ReplayPlayer {
public:
    ReplayPlayer(const Recording& recording, InputFeed& feed) : _recording(recording), _feed(feed) {}
    // Feeds every event recorded before step `step`.
    void Apply(long long step);

private:
    const Recording& _recording;
    InputFeed& _feed;
    std::size_t _next = 0;
};

}  // namespace app
