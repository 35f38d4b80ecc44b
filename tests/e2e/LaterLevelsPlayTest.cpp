// The second and third levels won from a save made at the start of each, by the autoplay
// player walking by the joystick (no teleports). The saves are the game's own: a new game is
// played until the victory window's play button has loaded the next level, and the run ends
// there, which leaves the preferences file at the start of that level with the money won.
// Each level is a compound of its own: the quarry with two gates, the frontier with three,
// and each takes five to ten minutes of play. The frontier's processing machine is also fed
// by hand, walking.
//
// With STACKADE_SHOTS set to a folder, a short walk through each compound in the desktop
// window leaves pictures of its gates and yards there (level2-*.png, level3-*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

using testing_support::ReadJson;
using testing_support::ReadLines;
using testing_support::RunGame;
using testing_support::Spot;
using testing_support::Walker;

namespace {

constexpr int Seed = 1;

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first sample of `level` that shows the victory; none: -1.
double WonAt(const std::vector<nlohmann::json>& trace, int level) {
    for (const auto& s : trace)
        if (s["level"] == level && s["victory"] == true) return s["t"].get<double>();
    return -1;
}

const nlohmann::json* Point(const nlohmann::json& dump, const std::string& type, double x, double z) {
    for (const auto& p : dump["points"])
        if (p["type"] == type && p["position"][0].get<double>() == x && p["position"][2].get<double>() == z) return &p;
    return nullptr;
}

// The save with `soft` coins instead of the money won (the game keeps it in a text inside a text).
void SetSoft(const std::string& prefs, double soft) {
    nlohmann::json file = ReadJson(prefs);
    nlohmann::json snapshot = nlohmann::json::parse(file["snapshot"].get<std::string>());
    nlohmann::json game = nlohmann::json::parse(snapshot["_gameDataStr"].get<std::string>());
    for (auto& p : game["Params"])
        if (p["Type"] == 1) p["Value"] = soft;
    snapshot["_gameDataStr"] = game.dump();
    file["snapshot"] = snapshot.dump();
    std::ofstream(prefs) << file.dump();
}

// The prefs files at the start of the second and the third level: a new game played through
// the first level, then the same again stopped a few seconds after the victory, when the second
// level has just been loaded; and so on from there. They take most of this file's time, so a
// ctest run makes them once, in LevelStartSaves below, into the folder STACKADE_TEST_SAVES names
// (in the build folder), and the tests that play from them find them there. Run without it, the
// test binary makes them as they are needed, once a process, in a folder of its own.
class LevelStarts {
public:
    static LevelStarts& Shared() {
        static LevelStarts starts;
        return starts;
    }

    // The save at the start of `level` (2 or 3), made with the ones before it when missing;
    // empty when a level on the way was not won (Error() says which).
    std::string At(int level) {
        for (int l = 2; l <= level; ++l)
            if (!std::filesystem::exists(Path(l)) && (!_error.empty() || !Make(l))) return "";
        return Path(level);
    }
    const std::string& Error() const { return _error; }

    // What an earlier run left in the folder goes first.
    void Forget() {
        for (int l = 2; l <= 3; ++l) std::filesystem::remove(Path(l));
        _error.clear();
    }

private:
    LevelStarts() {
        const char* shared = std::getenv("STACKADE_TEST_SAVES");
        if (shared && *shared) {
            _folder = shared;
            std::filesystem::create_directories(_folder);
        } else {
            _own = std::make_unique<testing_support::TempDir>();
            _folder = _own->Path();
        }
    }

    std::string Path(int level) const { return (_folder / ("start-" + std::to_string(level) + ".json")).string(); }

    // Plays the level before `level` from its save (a new game for the first) into the save at
    // the start of `level`; the save appears only once it is whole.
    bool Make(int level) {
        const int played = level - 1;
        const std::string from = played == 1 ? "" : Path(played), tag = std::to_string(played);
        const std::string probe = (_folder / ("probe-" + tag + ".json")).string(),
                          trace = (_folder / ("probe-" + tag + ".jsonl")).string(),
                          making = (_folder / ("making-" + std::to_string(level) + ".json")).string();
        constexpr auto overwrite = std::filesystem::copy_options::overwrite_existing;
        for (const std::string& f : {probe, trace, making}) std::filesystem::remove(f);
        if (!from.empty()) std::filesystem::copy_file(from, probe, overwrite);
        auto run = RunGame("--autoplay --levels 1 --seed " + std::to_string(Seed) + " --seconds 900 --prefs " + probe +
                           " --trace " + trace);
        const double won = WonAt(ReadLines(trace), played);
        if (run.exitCode != 0 || won < 0) {
            _error = "level " + tag + " not won on the way to the next one:\n" + run.output;
            return false;
        }
        if (!from.empty()) std::filesystem::copy_file(from, making, overwrite);
        run = RunGame("--autoplay --levels 2 --seed " + std::to_string(Seed) + " --seconds " + std::to_string(won + 5) +
                      " --prefs " + making);
        if (run.exitCode != 0) {
            _error = "the run into the next level failed:\n" + run.output;
            return false;
        }
        std::filesystem::rename(making, Path(level));
        return true;
    }

    std::filesystem::path _folder;
    std::unique_ptr<testing_support::TempDir> _own;  // without a shared folder
    std::string _error;
};

// The level a save is at (the game keeps it among its parameters, in a text inside a text).
double SavedLevel(const std::string& prefs) {
    const nlohmann::json file = ReadJson(prefs);
    if (!file.contains("snapshot")) return 0;
    const nlohmann::json snapshot = nlohmann::json::parse(file["snapshot"].get<std::string>());
    const nlohmann::json game = nlohmann::json::parse(snapshot["_gameDataStr"].get<std::string>());
    for (const auto& p : game["Params"])
        if (p["Type"] == 10) return p["Value"].get<double>();
    return 0;
}

// The saves that the tests below play from, made anew; a ctest run makes them here, once, before
// those tests.
TEST(LevelStartSaves, ANewGamePlayedOnStopsAtTheStartOfTheSecondAndTheThirdLevel) {
    LevelStarts& starts = LevelStarts::Shared();
    starts.Forget();
    for (int level : {2, 3}) {
        const std::string save = starts.At(level);
        ASSERT_FALSE(save.empty()) << starts.Error();
        EXPECT_EQ(SavedLevel(save), level);
    }
}

class LaterLevelsPlay : public testing::Test {
protected:
    static std::string StartOf(int level) { return LevelStarts::Shared().At(level); }
    static const std::string& SavesError() { return LevelStarts::Shared().Error(); }

    struct Played {
        nlohmann::json start, end;
        std::vector<nlohmann::json> trace;
        std::string recording;
    };

    // The level as found in the save `start`, then played from it to its end.
    Played Play(int level, const std::string& start) {
        Played p;
        const std::string tag = std::to_string(level), prefs = dir / ("play-" + tag + ".json");
        std::filesystem::copy_file(start, prefs);
        auto look = RunGame("--seed " + std::to_string(Seed) + " --seconds 0.5 --prefs " + prefs + " --dump " + dir /
                            ("start-" + tag + "-dump.json"));
        EXPECT_EQ(look.exitCode, 0) << look.output;
        p.start = ReadJson(dir / ("start-" + tag + "-dump.json"));
        std::filesystem::copy_file(start, prefs, std::filesystem::copy_options::overwrite_existing);
        auto run = RunGame("--autoplay --levels 1 --seed " + std::to_string(Seed) + " --seconds 900 --prefs " + prefs +
                           " --record " + dir / ("rec-" + tag + ".jsonl") + " --trace " + dir /
                           ("trace-" + tag + ".jsonl") + " --dump " + dir / ("end-" + tag + ".json"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        p.end = ReadJson(dir / ("end-" + tag + ".json"));
        p.trace = ReadLines(dir / ("trace-" + tag + ".jsonl"));
        p.recording = Text(dir / ("rec-" + tag + ".jsonl"));
        return p;
    }

    // Won, walking, in five to ten minutes; every gate struck on the way.
    static void ExpectWonByWalking(const Played& p, int level) {
        ASSERT_FALSE(p.trace.empty());
        for (const auto& s : p.trace) ASSERT_EQ(s["level"], level) << s.dump();
        const double won = WonAt(p.trace, level);
        ASSERT_GT(won, 0) << "level " << level << " not won; last sample " << p.trace.back().dump();
        EXPECT_GE(won, 300) << "level " << level;
        EXPECT_LE(won, 600) << "level " << level;
        double lowest = 1e9;
        for (const auto& s : p.trace)
            if (s["t"].get<double>() <= won && s["gate"].is_number()) lowest = std::min(lowest, s["gate"].get<double>());
        EXPECT_LT(lowest, p.start["gates"][0]["health"].get<double>()) << "no gate was ever struck";
        EXPECT_EQ(p.end["victory"], true);
        EXPECT_EQ(p.end["enemies"], 0);
        EXPECT_EQ(p.recording.find("teleport"), std::string::npos);
        EXPECT_NE(p.recording.find("\"joystick\""), std::string::npos);
    }

    testing_support::TempDir dir;
};

TEST_F(LaterLevelsPlay, TheQuarryIsWonFromTheStartOfTheSecondLevel) {
    const std::string start = StartOf(2);
    ASSERT_FALSE(start.empty()) << SavesError();
    const Played p = Play(2, start);
    // The save is the level's start: waiting on the main window, nothing bought, the money won.
    EXPECT_EQ(p.start["level"], 2);
    EXPECT_NE(std::find(p.start["windows"].begin(), p.start["windows"].end(), "MainWindow"), p.start["windows"].end());
    EXPECT_GT(p.start["soft"].get<double>(), 10);
    ASSERT_EQ(p.start["gates"].size(), 2u);
    ASSERT_NE(Point(p.start, "BuyPoint", -6, 4), nullptr);
    EXPECT_EQ((*Point(p.start, "BuyPoint", -6, 4))["bought"], false);
    ASSERT_NE(Point(p.start, "NewArea", -14, 0), nullptr);
    ASSERT_NE(Point(p.start, "UpgradePolicePoint", -17, -7), nullptr);

    ExpectWonByWalking(p, 2);
    // The line and the east gate's weapon were bought on the way.
    ASSERT_NE(Point(p.end, "BuyPoint", -6, 4), nullptr);
    EXPECT_EQ((*Point(p.end, "BuyPoint", -6, 4))["bought"], true);
    ASSERT_NE(Point(p.end, "BuyPoint", 18, 9), nullptr);
    EXPECT_EQ((*Point(p.end, "BuyPoint", 18, 9))["bought"], true);
}

TEST_F(LaterLevelsPlay, TheFrontierIsWonFromTheStartOfTheThirdLevel) {
    const std::string start = StartOf(3);
    ASSERT_FALSE(start.empty()) << SavesError();
    const Played p = Play(3, start);
    EXPECT_EQ(p.start["level"], 3);
    EXPECT_NE(std::find(p.start["windows"].begin(), p.start["windows"].end(), "MainWindow"), p.start["windows"].end());
    ASSERT_EQ(p.start["gates"].size(), 3u);
    // The second line behind the works' fence, the depot with the truck road behind another.
    ASSERT_NE(Point(p.start, "NewArea", 0, -12), nullptr);
    ASSERT_NE(Point(p.start, "NewArea", 0, -20), nullptr);
    ASSERT_NE(Point(p.start, "TruckGenerator", 0, -38), nullptr);

    ExpectWonByWalking(p, 3);
    // Weapons for the gates on both sides were bought on the way.
    for (double x : {-22.0, 22.0}) {
        ASSERT_NE(Point(p.end, "BuyPoint", x, 5), nullptr) << x;
        EXPECT_EQ((*Point(p.end, "BuyPoint", x, 5))["bought"], true) << x;
    }
}

// The frontier's second line by hand: the works' fence paid, the generator's crates carried
// into the processing machine's input, its ammunition taken from its output. The save is one
// at the start of the third level with money for the fence, its guide already seen.
TEST(FrontierWorks, APlayerFeedsTheProcessingMachineAndTakesItsAmmunition) {
    testing_support::TempDir tmp;
    const nlohmann::json game = {{"Params", {{{"Type", 10}, {"Value", 3}}, {{"Type", 1}, {"Value", 300}}}}};
    const nlohmann::json flags = {{"Flags", {1, 7, 15}}};  // guide finished, waves let go, this level's guide seen
    const nlohmann::json snapshot = {{"_gameDataStr", game.dump()}, {"_flagsDataStr", flags.dump()}};
    std::ofstream(tmp / "prefs.json") << nlohmann::json{{"snapshot", snapshot.dump()}}.dump();

    std::ostringstream s;
    s << R"({"t": 1, "click": "MainWindow/Window/PlayButton"})" << "\n";
    Walker w(s, 6.5, Spot{0, -10}, 0.5);
    auto dump = [&](const char* name) { s << R"({"t": )" << w.Now() << R"(, "dump": ")" << tmp / name << "\"}\n"; };
    w.WalkTo(Spot{-4, -10});  // the works' fence
    w.Stay(4);
    dump("fence.json");
    w.WalkTo(Spot{4, -12}, Spot{6, -15.4});  // the generator's stack
    w.Stay(5);
    dump("crates.json");
    w.WalkTo(Spot{10, -15.4}, Spot{12.8, -17});  // the machine's input
    w.Stay(3);
    dump("fed.json");
    w.WalkTo(Spot{12.8, -18.6}, Spot{17.2, -18.6}, Spot{17.2, -17});  // round the machine to its output
    w.Stay(8);
    dump("ammo.json");
    std::ofstream(tmp / "script.jsonl") << s.str();
    const auto run = RunGame("--seed 1 --seconds " + std::to_string(w.Now() + 0.5) + " --prefs " + tmp / "prefs.json" +
                             " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto machine = [](const nlohmann::json& d) { return Point(d, "None", 15, -16.5); };
    const nlohmann::json fence = ReadJson(tmp / "fence.json"), crates = ReadJson(tmp / "crates.json"),
                         fed = ReadJson(tmp / "fed.json"), ammo = ReadJson(tmp / "ammo.json");
    ASSERT_EQ(fence["level"], 3);
    ASSERT_NE(Point(fence, "NewArea", 0, -12), nullptr);
    EXPECT_EQ((*Point(fence, "NewArea", 0, -12))["bought"], true);
    const int carried = crates["player"]["items"].value("Res1", 0);
    ASSERT_GT(carried, 0) << crates["player"].dump();
    ASSERT_NE(machine(fed), nullptr);
    // Every crate went into the machine, which has started on them.
    EXPECT_EQ(fed["player"]["items"].value("Res1", 0), 0) << fed["player"].dump();
    const nlohmann::json& m = *machine(fed);
    EXPECT_GE(m["input"].get<int>() + m["output"].get<int>(), carried - 1) << m.dump();  // one may be inside
    // Its ammunition is in the player's hands, and the rest keeps coming out.
    EXPECT_GT(ammo["player"]["items"].value("Ammo", 0), 0) << ammo["player"].dump();
    EXPECT_LT((*machine(ammo))["input"].get<int>(), m["input"].get<int>());
}

}  // namespace

namespace {

// A walk past what makes each compound its own, with money to buy on the way.
std::string ShotsScript(int level, const std::string& shots, double& end) {
    std::ostringstream s;
    s.precision(10);
    s << R"({"t": 1, "click": "MainWindow/Window/PlayButton"})" << "\n";
    Walker w(s, 6, level == 2 ? Spot{0, -8} : Spot{0, -10}, 0.5);
    auto shot = [&](const char* name) {
        s << R"({"t": )" << w.Now() + 0.6 << R"(, "screenshot": ")" << shots << "/" << name << ".png\"}\n";
        w.Stay(1);
    };
    w.WalkTo(Spot{-6, 4});  // the line
    w.Stay(4);
    if (level == 2) {
        w.WalkTo(Spot{-3.6, 6}, Spot{-3.6, 9}, Spot{0, 14});
        shot("level2-north-gate");
        w.WalkTo(Spot{8, 8}, Spot{18, 9});  // the east weapon
        w.Stay(3);
        w.WalkTo(Spot{17, 3});
        shot("level2-east-gate");
        w.WalkTo(Spot{15, 3}, Spot{4, -2}, Spot{-12.2, -4});  // the west yard's fence comes down
        w.Stay(3);
        w.WalkTo(Spot{-16, -4}, Spot{-17, -12});
        shot("level2-west-yard");
    } else {
        w.WalkTo(Spot{-3.6, 6}, Spot{-3.6, 9}, Spot{0, 18});
        shot("level3-north-gate");
        w.WalkTo(Spot{-10, 10}, Spot{-22, 5});  // the west weapon
        w.Stay(3);
        w.WalkTo(Spot{-21, -1});
        shot("level3-west-gate");
        w.WalkTo(Spot{-19, -2}, Spot{-8, -4}, Spot{-4, -10});  // the works' fence comes down
        w.Stay(4);
        w.WalkTo(Spot{4, -12}, Spot{12, -14.5});
        shot("level3-works");
    }
    end = w.Now() + 1;
    return s.str();
}

}  // namespace

TEST_F(LaterLevelsPlay, ScreenshotsInTheDesktopWindow) {
    const char* shots = std::getenv("STACKADE_SHOTS");
    if (!shots || !*shots) GTEST_SKIP() << "set STACKADE_SHOTS to a folder to make the screenshots";
    std::filesystem::create_directories(shots);
    const std::string folder = std::filesystem::absolute(shots).string();
    for (int level : {2, 3}) {
        const std::string start = StartOf(level);
        ASSERT_FALSE(start.empty()) << SavesError();
        const std::string tag = std::to_string(level), prefs = dir / ("shots-" + tag + ".json"),
                          script = dir / ("shots-" + tag + ".jsonl");
        std::filesystem::copy_file(start, prefs, std::filesystem::copy_options::overwrite_existing);
        SetSoft(prefs, 400);
        double end = 0;
        std::ofstream(script) << ShotsScript(level, folder, end);
        const auto run = RunGame("--window 540x960 --seed 2 --seconds " + std::to_string(end) + " --prefs " + prefs +
                                     " --script " + script,
                                 /*headless=*/false);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    for (const char* name : {"level2-north-gate", "level2-east-gate", "level2-west-yard", "level3-north-gate",
                             "level3-west-gate", "level3-works"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shots) / (std::string(name) + ".png"))) << name;
}
