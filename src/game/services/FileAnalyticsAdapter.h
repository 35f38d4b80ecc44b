#pragma once
// Appends each analytics event as one JSON line, {"event": "LevelStart", "args": [2]},
// so a designer can read what the game reports.
#include <fstream>
#include <string>

#include "game/services/IAnalyticsAdapter.h"

namespace game {

class FileAnalyticsAdapter : public IAnalyticsAdapter {
public:
    explicit FileAnalyticsAdapter(std::string path);
    void SendEvent(GameEvents gameEvent, const EventArgs& args) override;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    std::ofstream _out;
    bool _warned = false;
};

}  // namespace game
