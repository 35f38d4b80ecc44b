// Drives the real executable with scripts and reads its state dump.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::TempDataDir;
using testing_support::GameRun;
using testing_support::ReadJson;
using testing_support::ReadLines;
using testing_support::RunGame;
using testing_support::TempDir;

// Runs the executable in a temporary folder for each test and judges it from outside, by its exit
// code, its printed output and the JSON files it leaves. Script files hold one JSON object a line,
// which presses a key or asks for a dump at a given time. A zero exit code is asserted before any
// dump is read, since a failed run may have left none. Starting money comes from the balance file,
// so a change of balance does not break the tests.
TEST(HeadlessRunner, NewGamePlaysAndReportsPlayMinutes) {
    TempDir tmp;
    GameRun r = RunGame("--seconds 130 --prefs " + (tmp / "prefs.json") + " --dump " + (tmp / "out.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = ReadJson(tmp / "out.json");
    auto balance = ReadJson(std::string(STACKADE_DATA_DIR) + "/Balance/GameBalanceConfigs.json");
    EXPECT_EQ(dump["state"], "Play");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["soft"], balance["_defaultBalance"]["StartSoft"]);
    EXPECT_EQ(dump["hard"], 0);
    EXPECT_EQ(dump["level_loaded"], true);
    EXPECT_NEAR(dump["time"].get<double>(), 130.0, 0.02);

    std::vector<std::pair<std::string, double>> events;
    // The numbers count stretches of play, not levels: the dump still says level 1 after 130
    // seconds, while two stretches are finished and the third has begun.
    for (auto& e : ReadLines(tmp / "analytics.jsonl")) events.emplace_back(e["event"], e["args"][0].get<double>());
    std::vector<std::pair<std::string, double>> expected = {
        {"LevelStart", 1}, {"LevelFinish", 1}, {"LevelStart", 2}, {"LevelFinish", 2}, {"LevelStart", 3}};
    EXPECT_EQ(events, expected);
}

TEST(HeadlessRunner, DebugMoneyKeyOnlyInADevelopmentBuild) {
    TempDir tmp;
    // The key comes half a second before the dump, so mid.json already shows its effect while the
    // run is still going.
    std::ofstream(tmp / "keys.txt") << R"({"t": 0.5, "key": "S"})" << "\n"
                                    << R"({"t": 1.0, "dump": ")" << (tmp / "mid.json") << "\"}\n";
    for (bool dev : {true, false}) {
        // Each run its own preferences: a run that ends saves its money.
        GameRun r = RunGame("--seconds 2 --script " + (tmp / "keys.txt") + " --prefs " + (tmp / (dev ? "dev.json" : "release.json")) +
                        " --dump " + (tmp / "out.json") + (dev ? " --set DevBuild=true" : ""));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto mid = ReadJson(tmp / "mid.json");
        auto start = ReadJson(std::string(STACKADE_DATA_DIR) + "/Balance/GameBalanceConfigs.json")["_defaultBalance"]
                                                                                              ["StartSoft"]
                         .get<double>();
        // With the development flag the balance must be the starting money plus 100000; without it
        // the same key press adds 0 and is no error, as the exit code is still 0.
        EXPECT_EQ(mid["soft"].get<double>(), start + (dev ? 100000 : 0)) << "dev=" << dev;
    }
}

TEST(HeadlessRunner, MalformedDataFileStopsTheStartWithOneLine) {
    TempDataDir data;
    // The literal breaks off on the first line of the file, which is the line number the message
    // has to name.
    data.Write("ProjectSettings.json", "{\"DevBuild\": tru}");
    GameRun r = RunGame("--frames 5 --data " + data.Dir() + " --prefs " + (data / "prefs.json"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("ProjectSettings.json: line 1"), std::string::npos) << r.output;
    // One newline in the whole output means that the message is not followed by further errors
    // from a start that went on.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(HeadlessRunner, DebugReloadBuildsAFreshGameScene) {
    TempDir tmp;
    std::ofstream(tmp / "reload.txt") << R"({"t": 0.2, "key": "S"})" << "\n"
                                      << R"({"t": 0.5, "dump": ")" << (tmp / "before.json") << "\"}\n"
                                      << R"({"t": 0.6, "key": "R"})" << "\n";
    // The reload at 0.6 leaves about 0.9 seconds for the new scene, so its clock stays under 1.0;
    // a clock that ran on would show about 1.5.
    GameRun r = RunGame("--seconds 1.5 --set DevBuild=true --script " + (tmp / "reload.txt") + " --prefs " +
                        (tmp / "prefs.json") + " --dump " + (tmp / "after.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto before = ReadJson(tmp / "before.json"), after = ReadJson(tmp / "after.json");
    EXPECT_EQ(before["soft"].get<double>() - 100000, after["soft"].get<double>());  // nothing saved yet
    EXPECT_EQ(after["state"], "Play");
    EXPECT_EQ(after["level_loaded"], true);
    EXPECT_LT(after["time"].get<double>(), 1.0);  // the clock restarted with the scene
}
