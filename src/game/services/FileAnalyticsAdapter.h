#pragma once
// Appends each analytics event as one JSON line, {"event": "LevelStart", "args": [2]},
// so a designer can read what the game reports.
#include <cstdio>
#include <memory>
#include <string>

#include "game/services/IAnalyticsAdapter.h"

namespace game {

class FileAnalyticsAdapter : public IAnalyticsAdapter {
public:
    explicit FileAnalyticsAdapter(std::string path);
    void SendEvent(GameEvents gameEvent, const EventArgs& args) override;
    const std::string& Path() const { return _path; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string _path;
    std::unique_ptr<std::FILE, Closer> _out;
    bool _warned = false;
};

}  // namespace game
