// Damaged copies of the data folder, each run through the real executable: every one must
// end at start with exit 1 and exactly the error lines listed, never a crash, a hang or a
// game that starts and waits for ever.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::RunGame;
using testing_support::TempDataDir;

namespace {
// The path is relative to the data folder and names the file to damage. The expected error lines
// below spell the same path out instead of using this constant, so a move of the file has to be
// made in both places.
const std::string kBalance = "Balance/GameBalanceConfigs.json";

// Replaces the first `from` in a file of the copy; fails the test when it is not there.
void Replace(const TempDataDir& data, const std::string& file, const std::string& from, const std::string& to) {
    // The file is edited as raw text, not as parsed JSON, because a number such as 1e400 fits no
    // double and so could not be set through a json value. It also leaves everything before the
    // match where it stood, which the line and column numbers in the expected errors rely on.
    std::ifstream in(data.Dir() + "/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // Only the first match counts, wherever it stands, so `from` has to be long enough to hit the
    // intended place. A change to the shipped file that puts the same text earlier would move the
    // damage.
    auto pos = text.find(from);
    // A fatal assertion needs a function returning void, and it leaves only this function: the
    // calling test still goes on to run the game on the unchanged file, so more failures follow
    // this one. Without the check, replacing at npos would throw.
    ASSERT_NE(pos, std::string::npos) << from << " not in " << file;
    // The new text may be longer than the old. In the negative overflow case `[` becomes `[-1e400,
    // `, so the original numbers stay behind it and the list grows by one; the expected error is
    // still the one about the number, not about the length.
    text.replace(pos, from.size(), to);
    data.Write(file, text);
}

// Hands the edit a reference to the `_defaultBalance` object, so paths in the edits start one
// level below the root while the expected lines name that level too. Unlike Replace, nothing here
// fails on a misspelt key: assigning through a non-const json adds the key if it is absent.
void EditBalance(const TempDataDir& data, const std::function<void(json&)>& edit) {
    data.EditJson(kBalance, [&](json& j) { edit(j["_defaultBalance"]); });
}

// Finds the station by its type, not by its place in the list, and returns a reference into `b`,
// so what the caller assigns changes the balance itself. `level` is an index from 0:
// WeaponLevel(b, 1) gives Levels[1]. The expected lines do name the place, Points[11], so
// reordering the stations means changing them even though this search still works.
json& WeaponLevel(json& b, int level) {
    // The loop variable must be a reference: a copy would be gone on return, and the edit with it.
    for (json& p : b["Points"])
        if (p["Type"] == 22) return p["Levels"][level];
    // There is no level to refer to, so this throws. By default GoogleTest turns the exception
    // into a failure of the whole test, and the cases after this one are not run.
    throw std::runtime_error("no weapon station in the balance");
}

// Takes one template out of the catalogue but leaves its own file in the folder, so the case is
// about a template that is not listed, not about a file that cannot be opened. An id that is not
// in the list changes nothing and gives no sign of it here.
void DropPrefab(const TempDataDir& data, const std::string& id) {
    data.EditJson("Prefabs.json", [&](json& j) {
        // Taken by reference, or the erase would only shorten a copy.
        auto& list = j["_prefabs"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == id) {
                // Erasing invalidates the loop's iterator, so the function returns at once instead
                // of stepping on; a second entry with the same id would stay.
                list.erase(it);
                return;
            }
    });
}

// Adds the field at the root of the file, which is why the expected lines read just "oops: unknown
// field" with no path before the name. The file stays well-formed JSON.
void AddUnknownField(const TempDataDir& data, const std::string& file) {
    data.EditJson(file, [](json& j) { j["oops"] = 1; });
}

// `levels` levels of children in one object tree.
std::string Nested(int levels) {
    // Built as text in plain loops, so the test itself does not recurse however many levels are
    // asked for. Nested(2) gives {"children": [{"children": [{}]}]}: two wrapping objects and the
    // empty one inside, so `levels` + 1 objects in all.
    std::string text;
    // Each level costs 14 characters to open and 2 to close, hence 16; for 200000 levels that is
    // 3.2 million characters. The cast makes the multiplication happen in size_t.
    text.reserve(static_cast<std::size_t>(levels) * 16);
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// Picks the error lines out of the mixed output and keeps their order, which the comparison by
// index in the test depends on. Other output is ignored, and so is a line that has the tag
// anywhere but at its start.
std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // "starts with" test; the tag with its space is 8 characters long, which is what substr drops.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error] ", 0) == 0) lines.push_back(line.substr(8));
    return lines;
}

// One row of the table: how to spoil a fresh copy of the data, and what the run must then give.
struct Case {
    const char* name;
    // Takes the folder as const, since the damage changes files on disk and not the object. The
    // rows pass generic lambdas, whose `auto&` becomes a const reference here.
    std::function<void(const TempDataDir&)> damage;
    int exitCode;
    // Each error line after the data folder ("DATA/"), in order; a line may add detail at its end.
    std::vector<std::string> lines;
};

// The table is built on the first call and lives until the program ends, so the reference
// returned, and references to its rows, stay valid.
const std::vector<Case>& Cases() {
    // The values sit just past particular limits. 4294967297 is 2^32 + 1, which cut to 32 bits
    // would be 1, and 2147483648 is one more than the largest 32-bit int. 1e308 fits a double but
    // not a float, so it is "out of range", while 1e20 fits a float and is refused only by the
    // game's own bound of 1e+09. Those can be set through json; 1e400 cannot and goes through
    // Replace.
    static const std::vector<Case> cases = {
        // Numbers a double cannot hold, with the file and place where they are written.
        {"overflow in the balance",
         [](auto& d) { Replace(d, kBalance, R"("StartSoft": 50)", R"("StartSoft": 1e400)"); }, 1,
         {"Balance/GameBalanceConfigs.json: line 3, column 18: the number 1e400 is out of range"}},
        {"negative overflow in a level",
         [](auto& d) { Replace(d, "levels/Level1.json", R"("position": [)", R"("position": [-1e400, )"); }, 1,
         {"levels/Level1.json: line 16, column 20: the number -1e400 is out of range"}},
        {"overflow inside a copied template names the copied file",
         [](auto& d) { Replace(d, "points/Gates.json", "[0, 2.2, 0]", "[0, 1e400, 0]"); }, 1,
         {"points/Gates.json: line 13, column 38: the number 1e400 is out of range"}},
        {"overflow in the settings",
         [](auto& d) { Replace(d, "ProjectSettings.json", "300", "1e999"); }, 1,
         {"ProjectSettings.json: line 5, column 30: the number 1e999 is out of range"}},
        {"malformed catalogue", [](auto& d) { d.Write("Prefabs.json", R"({"_prefabs": [)"); }, 1,
         {"Prefabs.json: line 1, column 15: malformed JSON"}},

        // Values that used to wrap or become infinite.
        {"whole number that wraps to 1", [](auto& d) { EditBalance(d, [](json& b) { b["MaxLevels"] = 4294967297LL; }); },
         1, {"Balance/GameBalanceConfigs.json: _defaultBalance.MaxLevels: the whole number 4294967297 is out of range"}},
        {"whole number one past the largest",
         [](auto& d) { EditBalance(d, [](json& b) { b["CurrentWaveOnLevel"] = 2147483648LL; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.CurrentWaveOnLevel: the whole number 2147483648 is out of "
          "range"}},
        {"money beyond a float", [](auto& d) { EditBalance(d, [](json& b) { b["StartSoft"] = 1e308; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.StartSoft: the number 1e+308 is out of range"}},
        {"absurd money", [](auto& d) { EditBalance(d, [](json& b) { b["StartSoft"] = 1e20; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.StartSoft: must be between 0 and 1e+09, found 1e+20"}},
        {"negative price",
         [](auto& d) { EditBalance(d, [](json& b) { b["Points"][1]["Prices"][0]["Prices"][0]["BaseValue"] = -150; }); },
         1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Points[1].Prices[0].Prices[0].BaseValue: Soft must be "
          "between 0 and 1e+09, found -150"}},
        {"zero capacity of the player",
         [](auto& d) { EditBalance(d, [](json& b) { b["Units"][0]["ParamConfigs"][0]["BaseValue"] = 0; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Units[0].ParamConfigs[0].BaseValue: ItemCapacity must be "
          "between 1 and 10000, found 0"}},
        {"spawn far away",
         [](auto& d) { d.EditJson("levels/Level1.json", [](json& j) { j["children"][0]["position"][0] = 1e30; }); }, 1, {"levels/Level1.json: children[0].position: 1e+30 is out of range (-100000 to 100000)"}},

        // Timers with a zero target, which used to complete inside their own completion.
        {"first wave without a delay",
         [](auto& d) { EditBalance(d, [](json& b) { b["WavesData"][1]["WavesOnLevel"][0]["Delay"] = 0; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[1].WavesOnLevel[0].Delay: must be above 0 and "
          "at most 3600, found 0"}},
        {"first wave with a negative delay",
         [](auto& d) { EditBalance(d, [](json& b) { b["WavesData"][0]["WavesOnLevel"][0]["Delay"] = -2; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[0].Delay: must be above 0 and "
          "at most 3600, found -2"}},
        {"weapon that never reloads",
         [](auto& d) { EditBalance(d, [](json& b) { WeaponLevel(b, 1)["Params"][0]["BaseValue"] = 0; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Points[11].Levels[1].Params[0].BaseValue: AmmoReduce must "
          "be above 0 and at most 3600, found 0"}},
        {"weapon shooting every instant",
         [](auto& d) { EditBalance(d, [](json& b) { WeaponLevel(b, 0)["Params"][2]["BaseValue"] = 0; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Points[11].Levels[0].Params[2].BaseValue: AttackSpeed "
          "must be above 0 and at most 3600, found 0"}},

        // Games that would start and never send a wave.
        {"no units", [](auto& d) { EditBalance(d, [](json& b) { b["Units"] = json::array(); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Units: the player and the enemies need their unit "
          "configurations"}},
        {"a unit without parameters",
         [](auto& d) { EditBalance(d, [](json& b) { b["Units"][1]["ParamConfigs"] = json::array(); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Units[1].ParamConfigs: a unit needs its parameters "
          "(speed, health ...)"}},
        {"no player configuration",
         [](auto& d) { EditBalance(d, [](json& b) { b["Units"].erase(0); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Units: no configuration of the player (UnitType 0)"}},
        {"player that cannot walk",
         [](auto& d) { EditBalance(d, [](json& b) { b["Units"][0]["ParamConfigs"][1]["BaseValue"] = -1; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Units[0].ParamConfigs[1].BaseValue: PlayerSpeed must be "
          "above 0 and at most 100, found -1"}},
        {"no stations", [](auto& d) { EditBalance(d, [](json& b) { b["Points"] = json::array(); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.Points: the stations need their configurations"}},
        {"a wave without groups",
         [](auto& d) { EditBalance(d, [](json& b) { b["WavesData"][0]["WavesOnLevel"][2]["EnemiesData"] = json::array(); }); },
         1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[2].EnemiesData: a wave needs at "
          "least one group of enemies"}},
        {"a group without enemies",
         [](auto& d) {
             // The group itself stays and only its list is emptied, one level deeper than the case
             // before, which empties the wave's list of groups. The indices here have to agree
             // with those in the expected line.
             EditBalance(d, [](json& b) { b["WavesData"][0]["WavesOnLevel"][0]["EnemiesData"][0]["Enemies"] = json::array(); });
         },
         1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[0].EnemiesData[0].Enemies: a "
          "group needs at least one enemy"}},
        {"no enemies in a group",
         [](auto& d) {
             // The entry stays in the group with an amount of 0, one below the smallest accepted,
             // so this reaches the range check and not the one for an empty list.
             EditBalance(d, [](json& b) { b["WavesData"][0]["WavesOnLevel"][1]["EnemiesData"][0]["Enemies"][0]["Amount"] = 0; });
         },
         1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[1].EnemiesData[0].Enemies[0]."
          "Amount: must be between 1 and 1000, found 0"}},
        {"a delay of ages",
         [](auto& d) { EditBalance(d, [](json& b) { b["WavesData"][0]["WavesOnLevel"][1]["Delay"] = 1e300; }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[1].Delay: the number 1e+300 is "
          "out of range"}},
        {"a level without waves",
         [](auto& d) { EditBalance(d, [](json& b) { b["WavesData"].erase(2); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData: no waves for level 3 (MaxLevels is 3)"}},
        {"an enemy kind without its configuration",
         [](auto& d) { EditBalance(d, [](json& b) { b["Units"].erase(2); }); }, 1,
         {"Balance/GameBalanceConfigs.json: _defaultBalance.WavesData[0].WavesOnLevel[4].EnemiesData[0].Enemies[1]."
          "UnitType: no unit configuration of the enemy kind 2"}},
        {"an enemy template missing", [](auto& d) { DropPrefab(d, "units/AIEnemyBoss"); }, 1,
         {"Prefabs.json: _prefabs: no template whose main component is AIEnemyBoss is listed (the waves send enemies of "
          "kind 2)"}},
        {"the bullet template missing", [](auto& d) { DropPrefab(d, "defence/SmallBullet"); }, 1,
         {"Prefabs.json: _prefabs: no template whose main component is SmallBullet is listed (what the weapons "
          "shoot)"}},
        {"no levels at all", [](auto& d) { d.Write("Prefabs.json", R"({"_prefabs": ["scenes/Game"]})"); }, 1,
         {"Prefabs.json: _prefabs: no level template with Id 1 (levels 1 to 3 are played)",
          "Prefabs.json: _prefabs: no level template with Id 2 (levels 1 to 3 are played)",
          "Prefabs.json: _prefabs: no level template with Id 3 (levels 1 to 3 are played)",
          "Prefabs.json: _prefabs: no template whose main component is AIEnemyBase is listed (the waves send enemies "
          "of kind 1)",
          "Prefabs.json: _prefabs: no template whose main component is AIEnemyBoss is listed (the waves send enemies "
          "of kind 2)",
          "Prefabs.json: _prefabs: no template whose main component is SmallBullet is listed (what the weapons "
          "shoot)"}},

        // Refused templates: the game does not start, and each file is reported once.
        {"second level missing", [](auto& d) { DropPrefab(d, "levels/Level2"); }, 1,
         {"Prefabs.json: _prefabs: no level template with Id 2 (levels 1 to 3 are played)"}},
        {"broken second level", [](auto& d) { AddUnknownField(d, "levels/Level2.json"); }, 1,
         {"levels/Level2.json: oops: unknown field"}},
        {"broken scene", [](auto& d) { AddUnknownField(d, "scenes/Game.json"); }, 1,
         {"scenes/Game.json: oops: unknown field"}},
        {"broken window", [](auto& d) { AddUnknownField(d, "ui/GameWindow.json"); }, 1,
         {"ui/GameWindow.json: oops: unknown field"}},
        {"broken player", [](auto& d) { AddUnknownField(d, "units/Player.json"); }, 1,
         {"units/Player.json: oops: unknown field"}},
        {"broken gate, copied by every level", [](auto& d) { AddUnknownField(d, "defence/Gate.json"); }, 1,
         {"defence/Gate.json: oops: unknown field"}},
        {"broken station and broken bar", [](auto& d) {
             // Two files are spoilt at once to show that the start goes on past the first refused
             // template and reports both. The lines are compared in order, so the station must be
             // reported before the bar.
             AddUnknownField(d, "points/Conveyor.json");
             AddUnknownField(d, "ui/ProgressBarView.json");
         },
         1, {"points/Conveyor.json: oops: unknown field", "ui/ProgressBarView.json: oops: unknown field"}},
        {"deep nesting", [](auto& d) { d.Write("ui/Bubble.json", Nested(200000)); }, 1,
         {"ui/Bubble.json: " + [] {
              // Joins 64 steps with dots, the first without one. Counting the root, that is the
              // path of the 65th object, the first one too deep; the reported place stops there
              // although the file goes on for 200000 levels.
              std::string place;
              for (int i = 0; i < 64; ++i) place += i ? ".children[0]" : "children[0]";
              return place;
          }() + ": objects nested deeper than 64 levels"}},
        {"settings out of range",
         [](auto& d) { d.EditJson("ProjectSettings.json", [](json& j) { j["InternetCheckConnectionDelay"] = -1; }); },
         1, {"ProjectSettings.json: InternetCheckConnectionDelay: must be between 0 and 1e+06, found -1"}},
    };
    return cases;
}
}  // namespace

// Runs every row in turn through the real executable and checks the exit code, the number of error
// lines and then each line in order, so an extra error fails a case just as a missing one does.
TEST(BadData, EachDamagedFolderEndsTheStartWithItsErrorLines) {
    for (const Case& c : Cases()) {
        // Adds the row's name to any failure in this pass of the loop; without it a failure would
        // not say which folder was at fault.
        SCOPED_TRACE(c.name);
        // Made inside the loop so that each row spoils its own copy and no damage carries over to
        // the next.
        TempDataDir data;
        c.damage(data);
        // The frame limit matters when a damaged folder is wrongly accepted: the game then ends by
        // itself and the row fails on its exit code. The preferences are kept inside the copy, so
        // rows do not share them.
        GameRun r = RunGame("--frames 600 --data " + data.Dir() + " --prefs " + (data / "prefs.json"));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        // Each line as listed, or that line with more detail after it.
        std::vector<std::string> got = ErrorLines(r.output);
        // Must be fatal, because the loop below indexes both lists with the same `i`. It ends the
        // whole test, so the rows after a wrong count are not run.
        ASSERT_EQ(got.size(), c.lines.size()) << r.output;
        // The listed text must begin the line, with this run's folder put in front since its path
        // is known only now. "DATA/levels/Level2.json: oops: unknown field" followed by more
        // detail passes; anything before the folder fails.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].rfind(data.Dir() + "/" + c.lines[i], 0), 0u) << got[i];
    }
}

// The counterpart to the table: an undamaged copy, run the same way, must give no errors, which
// shows that those in the rows come from the damage and not from the data or the way of running.
TEST(BadData, TheShippedDataStartsWithoutErrors) {
    TempDataDir data;
    GameRun r = RunGame("--frames 60 --data " + data.Dir() + " --prefs " + (data / "prefs.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The exit code alone would miss an error that is printed while the game goes on. Comparing
    // with an empty list, not just its size, makes a failure show the lines found.
    EXPECT_EQ(ErrorLines(r.output), std::vector<std::string>{}) << r.output;
}
