#pragma once
// Command-line options shared by the desktop program and the headless runner.
#include <map>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;    // empty: the shipped data folder
    std::string prefsPath;  // empty: the user's data folder
    std::optional<unsigned> seed;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string scriptPath;
    std::string dumpPath;
    std::string screenshotPath;  // desktop: the last frame as a PNG
    std::string soundPath;       // --record-sound: the sound of the run as a WAV file, in game time
    bool autoplay = false;       // the autoplay player steers
    std::optional<int> levels;   // with --autoplay: stop once this many levels are won
    std::string tracePath;       // per-second samples as JSON lines
    std::string recordPath;      // the session's inputs, for --replay
    std::string replayPath;      // headless: plays a recording back
    int windowWidth = 360, windowHeight = 640;  // desktop: --window WxH; fits a 720-pixel-high screen
    std::map<std::string, std::string> settings;  // --set NAME=VALUE
};

// The longest run --seconds and --frames take (about eleven days of game time).
constexpr double MaxSeconds = 1e6;
constexpr long long MaxFrames = 60'000'000;

// Parses argv; on a bad option answers nothing and fills `error` with one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// The preferences file a run uses: --prefs, else prefs.json in the user's data folder.
std::string PrefsFile(const Options& options);
// Whether a run can start with these options, before the game touches any file: false with
// one line in `error` for an unknown --set name or value, or a preferences path that holds
// something other than a file the game may read.
bool CheckOptions(const Options& options, std::string& error);
const char* UsageText();

}  // namespace app
