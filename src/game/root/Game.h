#pragma once
// The whole game for a front end: the project root that lives for the run, and the game
// scene (runtime, systems, level) that the debug reload rebuilds. Front ends feed time and
// input and read the state; they never reach inside.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"

namespace game {

class GameInstaller;
class ProjectInstaller;

class Game {
public:
    struct Options {
        std::string dataDir;
        std::string prefsPath;  // empty: the user's data folder
        std::map<std::string, std::string> settings;
    };

    explicit Game(Options options);
    // Keeps the preferences in `prefsBackend` instead of the file at prefsPath (the browser
    // page gives its local storage).
    Game(Options options, std::unique_ptr<engine::IPrefsBackend> prefsBackend);
    ~Game();

    // Loads the data and starts the game scene. False when the data is refused; the reason
    // is one line in StartError() (and in the log).
    bool Start();
    const std::string& StartError() const { return _error; }

    void Frame(float unscaledDelta);

    engine::Runtime& GetRuntime() { return *_runtime; }
    engine::Input& GetInput() { return _runtime->GetInput(); }
    // Clicks an interface button by its path below a top-level object ("GameWindow/PlayButton"
    // or a path from the interface root); false with a reason when it cannot be clicked.
    bool Click(std::string_view path, std::string& why);
    // Moves the player; false with a reason when there is none.
    bool Teleport(float x, float z, std::string& why);

    // Saves the game when it is in Play: for a front end that is closing or going away.
    void SaveIfPlaying();

    // The observable state as a player would describe it.
    nlohmann::json Dump() const;
    // The part of it that the screen shows at every moment (money, waves, stations, gates, the
    // player, the staff, windows, the guide), without what is dearer to gather and seldom read.
    nlohmann::json ShownDump() const;

    GameInstaller* Installer() const { return _installer.get(); }
    ProjectInstaller* Project() const { return _project.get(); }
    const std::string& AnalyticsFile() const { return _analyticsFile; }

private:
    void BuildScene();
    void TearDownScene();

    Options _options;
    std::string _error;
    std::string _analyticsFile;
    std::unique_ptr<engine::IPrefsBackend> _prefsBackend;  // until Start hands it to the Prefs
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<ProjectInstaller> _project;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<GameInstaller> _installer;
    bool _reloadRequested = false;
};

}  // namespace game
