/*
 * Filters log text by level and passes it to the installed sink, or to stderr when there is none.
 * The sink and the minimum level are shared by the whole process, and LogCapture borrows the sink
 * for its lifetime.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
Log::Level& MinimumLevel() {
    static Log::Level level = Log::Level::Info;
    return level;
}
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

void Log::Write(Level level, std::string_view text) {
    if (level < MinimumLevel()) return;
    // A sink gets the text whole, line breaks included; only the stderr path splits it.
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    // Several faults reported at once arrive as one text of several lines: each line gets
    // its own level mark, so every line reads as a complete message.
    while (true) {
        // Without a line break, end is npos and substr takes all the rest. "a\nb" prints two
        // marked lines.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinimumLevel(Level level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    // The sink keeps this, so the capture must stay at its address until destroyed. Nested
    // captures must end in reverse order to restore the right sink.
    _previous = Log::SetSink([this](Log::Level l, std::string_view t) {
        _text.append(t);
        _text.push_back('\n');
        _counts[static_cast<int>(l)]++;
    });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }
int LogCapture::Count(Log::Level level) const { return _counts[static_cast<int>(level)]; }

}  // namespace engine
