#pragma once
// Plain text log lines with a level. The default sink writes to stderr; tests and tools can
// install their own sink to read what was said.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace engine {

class Log {
public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Write(Level level, std::string_view text);
    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }

    template <typename... A>
    static void Info(std::string_view pattern, const A&... a) { Info(Format(pattern, a...)); }
    template <typename... A>
    static void Warning(std::string_view pattern, const A&... a) { Warning(Format(pattern, a...)); }
    template <typename... A>
    static void Error(std::string_view pattern, const A&... a) { Error(Format(pattern, a...)); }

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (Info by default).
    static void SetMinimumLevel(Level level);
    static const char* LevelName(Level level);
};

// Collects every line while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::string& Text() const { return _text; }
    bool Contains(std::string_view s) const { return _text.find(s) != std::string::npos; }
    int Count(Log::Level level) const;

private:
    Log::Sink _previous;
    std::string _text;
    int _counts[3] = {0, 0, 0};
};

}  // namespace engine
