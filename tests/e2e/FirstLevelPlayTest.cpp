// The first level played from the helicopter's landing to victory by a script of inputs,
// walking by joystick at a person's pace (no teleports): the player buys the ammunition line, carries ammunition to the weapons, collects the coins
// of the dead in the money store, buys a second weapon with them and stands in the gate's
// repair zone between trips. The victory window's play button then loads the second level
// with the money kept and every station back at its start; it waits on its main window,
// no enemy coming, until its play button.
//
// With STACKADE_SHOTS set to a folder, the same script runs in the desktop window as well
// (about three minutes of real time) and leaves a landing, a wave at the gate and the
// victory there as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

using testing_support::Unguided;
using testing_support::ReadJson;

using namespace testing_support::level1;
using testing_support::Spot;
using testing_support::Walker;

namespace {

constexpr double VictoryAt = 170, NextLevelAt = VictoryAt + 4;  // during the landing
// The second level waits on its main window, then plays; its first wave comes 20 s later.
constexpr double WaitingAt = VictoryAt + 25, PlayAt = WaitingAt + 1, SecondWaveAt = PlayAt + 24, EndAt = SecondWaveAt + 1;

// Dumps are named after their time; `shots` adds screenshot steps (the headless run skips them).
std::string Script(const std::string& dir, const std::string& shots) {
    std::ostringstream s;
    s.precision(10);
    auto dump = [&](double t) { s << R"({"t": )" << t << R"(, "dump": ")" << dir << "/" << t << ".json\"}\n"; };
    auto shot = [&](double t, const char* name) {
        if (!shots.empty()) s << R"({"t": )" << t << R"(, "screenshot": ")" << shots << "/" << name << ".png\"}\n";
    };
    shot(2.5, "play-1-landing");
    // Landed at 5.5 s; round the crate pile by the landing spot (it would fill the stack).
    Walker w(s, 5.5, Landing, 0.5);  // a person lingers half a second at least
    w.WalkTo(North, LinePad);
    w.Stay(4);
    dump(w.Now());
    w.WalkTo(LineStock);
    w.Stay(3);
    w.WalkTo(LineEast, LineNorth, WestWeapon);
    w.Stay(2);
    dump(w.Now());
    bool waveShot = false;
    for (int cycle = 0; w.Now() < VictoryAt - 5; ++cycle) {
        w.WalkTo(LineNorth, LineEast, LineStock);
        w.Stay(2);
        if (cycle < 4 || cycle % 2 == 0)
            w.WalkTo(LineEast, LineNorth, WestWeapon);
        else
            w.WalkTo(LineEast, EastWay, EastWeapon);
        w.Stay(1.5);
        dump(w.Now());
        w.WalkTo(Store);
        w.Stay(1);
        dump(w.Now());
        if (cycle == 3) {
            w.WalkTo(EastWeaponPad);
            w.Stay(4);
        }
        w.WalkTo(GateRepair);
        if (w.Now() > 130 && !waveShot) {  // the last wave, at the gate
            shot(w.Now() + 1.5, "play-2-wave-at-the-gate");
            waveShot = true;
        }
        dump(w.Now() + 0.1);
        w.Stay(3);
        dump(w.Now());
    }
    dump(VictoryAt);
    shot(VictoryAt + 1, "play-3-victory");
    s << R"({"t": )" << VictoryAt + 2 << R"(, "click": "VictoryWindow/Window/PlayButton"})" << "\n";
    dump(NextLevelAt);
    dump(WaitingAt);
    s << R"({"t": )" << PlayAt << R"(, "click": "MainWindow/Window/PlayButton"})" << "\n";
    dump(SecondWaveAt);
    return s.str();
}

std::vector<nlohmann::json> DumpsInOrder(const std::string& dir) {
    std::vector<std::pair<double, std::filesystem::path>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().stem() != "prefs") files.emplace_back(std::stod(e.path().stem()), e.path());
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> dumps;
    for (const auto& f : files) dumps.push_back(ReadJson(f.second.string()));
    return dumps;
}

const nlohmann::json* Point(const nlohmann::json& dump, const std::string& type, double x, double z) {
    for (const auto& p : dump["points"])
        if (p["type"] == type && p["position"][0].get<double>() == x && p["position"][2].get<double>() == z) return &p;
    return nullptr;
}

}  // namespace

TEST(FirstLevelPlay, FromTheLandingToVictoryAndTheSecondLevel) {
    testing_support::TempDir tmp;
    const std::string dumps = tmp / "dumps";
    std::filesystem::create_directories(dumps);
    std::ofstream(tmp / "script.jsonl") << Script(dumps, "");
    const auto run = testing_support::RunGame(std::string(Unguided) + "--seed 2 --seconds " + std::to_string(EndAt) + " --prefs " +
                                              tmp / "prefs.json" + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> d = DumpsInOrder(dumps);
    ASSERT_GT(d.size(), 10u);

    // The line is bought with the starting money; feeding the first weapon lets the waves come.
    EXPECT_EQ((*Point(d[0], "BuyPoint", -6, 4))["bought"], true);
    EXPECT_EQ(d[0]["wave_state"], "delay");
    EXPECT_GT((*Point(d[1], "ShootWeapon", -5, 14))["ammo"].get<int>(), 0);
    EXPECT_EQ(d[3]["wave_state"], "running");

    // On the way: enemies at the gate hurt it, coins from the store pay for the second
    // weapon, and standing in the repair zone heals the gate.
    bool gateHurt = false, coinsCollected = false, repaired = false;
    for (std::size_t i = 1; i + 1 < d.size(); ++i) {
        const double health = d[i]["gates"][0]["health"].get<double>();
        gateHurt |= health < 300 && d[i]["enemies"].get<int>() > 0;
        coinsCollected |= d[i + 1]["soft"].get<double>() > d[i]["soft"].get<double>();
        const bool atGate = std::abs(d[i + 1]["player"]["pos"][2].get<double>() - GateRepair.z) < 0.8;
        repaired |= atGate && d[i + 1]["gates"][0]["health"].get<double>() > health;
    }
    EXPECT_TRUE(gateHurt);
    EXPECT_TRUE(coinsCollected);
    EXPECT_TRUE(repaired);
    // The gate held all along.
    for (std::size_t i = 0; i + 4 < d.size(); ++i) EXPECT_EQ(d[i]["gates"][0]["alive"], true) << d[i]["time"];

    // The coins of the dead pile up on the store between visits and leave it with the player;
    // not one is left lying about.
    int mostBundles = 0;
    for (const auto& dump : d) {
        if (const nlohmann::json* store = Point(dump, "MoneyStore", Store.x, Store.z))
            mostBundles = std::max(mostBundles, (*store)["bundles"].get<int>());
        EXPECT_FALSE(dump["items"]["by_holder"].contains("none")) << dump["time"] << ": " << dump["items"].dump();
    }
    EXPECT_GT(mostBundles, 0);

    // Won: the helicopter takes the player away and the victory window shows.
    const nlohmann::json& won = d[d.size() - 4];
    ASSERT_EQ(won["victory"], true) << won.dump();
    EXPECT_EQ(won["level"], 1);
    EXPECT_EQ(won["wave_state"], "finished");
    EXPECT_EQ(won["enemies"], 0);
    EXPECT_NE(std::find(won["windows"].begin(), won["windows"].end(), "VictoryWindow"), won["windows"].end());
    EXPECT_TRUE(won["copter"] == "leaving" || won["copter"] == "left") << won["copter"];
    EXPECT_EQ((*Point(won, "BuyPoint", 5, 14))["bought"], true);

    // The second level, a compound of its own: the money kept plus the reward, its line and
    // weapons at their start, its two gates whole.
    const nlohmann::json& next = d[d.size() - 3];
    EXPECT_EQ(next["level"], 2);
    EXPECT_EQ(next["victory"], false);
    EXPECT_EQ(next["soft"].get<double>(), won["soft"].get<double>() + 10);
    ASSERT_NE(Point(next, "BuyPoint", -6, 4), nullptr);
    EXPECT_EQ((*Point(next, "BuyPoint", -6, 4))["bought"], false);
    ASSERT_NE(Point(next, "BuyPoint", 18, 9), nullptr);
    EXPECT_EQ((*Point(next, "BuyPoint", 18, 9))["bought"], false);
    ASSERT_NE(Point(next, "ShootWeapon", -5, 18), nullptr);
    EXPECT_EQ((*Point(next, "ShootWeapon", -5, 18))["ammo"], 0);
    ASSERT_EQ(next["gates"].size(), 2u);
    for (const auto& gate : next["gates"]) EXPECT_EQ(gate["health"], 550) << gate.dump();  // stronger than the first
    EXPECT_EQ(next["enemies"], 0);
    EXPECT_EQ(next["copter"], "landing");

    // It waits on its main window with the helicopter landed and no enemy coming, until the
    // play button; then its waves come.
    const nlohmann::json& waiting = d[d.size() - 2];
    EXPECT_EQ(waiting["copter"], "landed");
    EXPECT_NE(std::find(waiting["windows"].begin(), waiting["windows"].end(), "MainWindow"), waiting["windows"].end());
    EXPECT_EQ(waiting["wave_state"], "none");
    EXPECT_EQ(waiting["enemies"], 0);
    const nlohmann::json& playing = d.back();
    EXPECT_EQ(playing["wave_state"], "running");
    EXPECT_GT(playing["enemies"].get<int>(), 0);
}

// A player who feeds the first weapon and then stands about loses the gate: the waves
// come, the weapon runs dry and nobody repairs.
TEST(FirstLevelPlay, APlayerWhoStopsAfterFeedingTheFirstWeaponLosesTheGate) {
    testing_support::TempDir tmp;
    std::ostringstream s;
    Walker w(s, 5.5, Landing, 0.5);
    BuyTheLineAndFeedTheWestWeapon(w);
    w.WalkTo(LineNorth, LineEast, LineStock);
    w.Stay(2);
    w.WalkTo(LineEast, LineNorth, WestWeapon);  // the weapon holds enough to let the waves come
    w.Stay(2);
    w.WalkTo(LineNorth, LineEast, Landing);  // and stays there
    const double end = 160;
    s << R"({"t": )" << end << R"(, "dump": ")" << tmp / "end.json" << "\"}\n";
    std::ofstream(tmp / "script.jsonl") << s.str();
    const auto run = testing_support::RunGame(std::string(Unguided) + "--seed 2 --seconds " + std::to_string(end + 0.5) + " --prefs " +
                                              tmp / "prefs.json" + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json d = ReadJson(tmp / "end.json");
    EXPECT_EQ(d["gates"][0]["alive"], false) << d["gates"].dump();
    EXPECT_EQ(d["victory"], false);
}

TEST(FirstLevelPlay, ScreenshotsInTheDesktopWindow) {
    const char* shots = std::getenv("STACKADE_SHOTS");
    if (!shots || !*shots) GTEST_SKIP() << "set STACKADE_SHOTS to a folder to make the screenshots";
    testing_support::TempDir tmp;
    const std::string dumps = tmp / "dumps";
    std::filesystem::create_directories(dumps);
    std::filesystem::create_directories(shots);
    std::ofstream(tmp / "script.jsonl") << Script(dumps, std::filesystem::absolute(shots).string());
    // Teleports in the window are for development builds.
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --window 540x960 --seed 1 --seconds " +
                                                  std::to_string(VictoryAt + 3) +
                                                  " --prefs " + tmp / "prefs.json" + " --script " + tmp / "script.jsonl",
                                              /*headless=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"play-1-landing", "play-2-wave-at-the-gate", "play-3-victory"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shots) / (std::string(name) + ".png"))) << name;
}

// The README records a minute of this play with docs/first-level-run.jsonl: the same inputs.
TEST(FirstLevelPlay, TheDocsScriptIsTheOneThisTestWalks) {
    std::istringstream walked(Script("", ""));
    std::string expected, line;
    while (std::getline(walked, line))
        if (line.find("\"dump\"") == std::string::npos) expected += line + "\n";
    std::ifstream docs(std::string(STACKADE_SOURCE_DIR) + "/docs/first-level-run.jsonl");
    const std::string actual((std::istreambuf_iterator<char>(docs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << "write it anew from Script() when the walk changes";
}
