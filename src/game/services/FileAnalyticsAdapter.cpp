#include "game/services/FileAnalyticsAdapter.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game {

FileAnalyticsAdapter::FileAnalyticsAdapter(std::string path) : _path(std::move(path)) {
    std::error_code ec;
    auto dir = std::filesystem::path(_path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    _out.reset(std::fopen(_path.c_str(), "a"));
}

void FileAnalyticsAdapter::SendEvent(GameEvents gameEvent, const EventArgs& args) {
    if (!_out) {
        // Analytics must never stop the game; say it once.
        if (!_warned) engine::Log::Warning("Analytics file {0} cannot be written; events are dropped", _path);
        _warned = true;
        return;
    }
    nlohmann::json line;
    line["event"] = std::string(GameEventName(gameEvent));
    line["time"] = engine::Time::UnscaledNow();
    auto& a = line["args"] = nlohmann::json::array();
    for (const EventArg& arg : args) std::visit([&](const auto& v) { a.push_back(v); }, arg.Get());
    const std::string text = line.dump() + '\n';
    // A file that stops taking lines is let go; the next event says so.
    if (std::fwrite(text.data(), 1, text.size(), _out.get()) != text.size() || std::fflush(_out.get()) != 0) _out.reset();
}

}  // namespace game
