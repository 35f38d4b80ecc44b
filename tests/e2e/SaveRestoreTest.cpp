// What survives a restart, through the real executable: a game played, ended and started
// again with the same preferences file goes on where it was; an unreadable save is set
// aside and a new game starts; and a game killed at any moment leaves a preferences file
// that still reads, with a play time that never goes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

extern char** environ;

using testing_support::Unguided;
using testing_support::ReadJson;
using testing_support::RunGame;
using testing_support::TempDir;
namespace fs = std::filesystem;

using namespace testing_support::level1;
using testing_support::Spot;
using testing_support::Walker;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const nlohmann::json* Point(const nlohmann::json& dump, const std::string& type, double x, double z) {
    for (const auto& p : dump["points"])
        if (p["type"] == type && p["position"][0].get<double>() == x && p["position"][2].get<double>() == z) return &p;
    return nullptr;
}

// What a player finds again after a restart: every station by its id.
std::map<std::string, nlohmann::json> Stations(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& p : dump["points"])
        out[p["id"].dump()] = {{"type", p["type"]}, {"bought", p["bought"]}, {"level", p["level"]},
                               {"remaining_money", p["remaining_money"]}};
    return out;
}

}  // namespace

TEST(SaveRestore, ASecondRunGoesOnWhereTheFirstEnded) {
    TempDir tmp;
    const std::string prefs = tmp / "prefs.json";
    std::ostringstream s;
    s.precision(10);
    // Landed at 5.5 s: the line is bought with the starting money, its ammunition carried to
    // the west weapon twice (which lets the waves come), then development money buys the east
    // weapon.
    Walker w(s, 5.5, Landing);
    BuyTheLineAndFeedTheWestWeapon(w);
    // A second load: the waves wait until the weapon is given more than five rounds.
    w.WalkTo(LineNorth, LineEast, LineStock);
    w.Stay(3);
    w.WalkTo(LineEast, LineNorth, WestWeapon);
    w.Stay(2);
    w.Key("S");
    w.Stay(0.5);
    w.WalkTo(LineNorth, EastWay, EastWeaponPad);
    w.Stay(4);
    std::ofstream(tmp / "script.jsonl") << s.str();
    const std::string end = std::to_string(w.Now() + 1);

    const auto first = RunGame(std::string(Unguided) + "--set DevBuild=true --seed 3 --seconds " + end + " --prefs " + prefs + " --script " +
                               tmp / "script.jsonl" + " --dump " + tmp / "first.json");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json played = ReadJson(tmp / "first.json");
    ASSERT_NE(Point(played, "BuyPoint", -6, 4), nullptr) << played.dump();
    ASSERT_EQ((*Point(played, "BuyPoint", -6, 4))["bought"], true);
    ASSERT_EQ((*Point(played, "BuyPoint", 5, 14))["bought"], true);
    ASSERT_GT((*Point(played, "ShootWeapon", -5, 14))["ammo"].get<int>(), 0);
    // Money was earned and some of it spent.
    const double soft = played["soft"].get<double>();
    ASSERT_GT(soft, 1000);
    ASSERT_LT(soft, 100000);
    // Feeding the first weapon and buying are remembered as flags.
    for (const char* flag : {"CanSpawnEnemies", "BuyNewWeapon"})
        ASSERT_NE(std::find(played["flags"].begin(), played["flags"].end(), flag), played["flags"].end())
            << flag << " in " << played["flags"];

    // Started as a player starts it, without the development switches.
    const auto second = RunGame("--seed 4 --frames 2 --prefs " + prefs + " --dump " + tmp / "second.json");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json again = ReadJson(tmp / "second.json");
    for (const char* field : {"soft", "hard", "level", "wave", "flags"}) EXPECT_EQ(again[field], played[field]) << field;
    EXPECT_EQ(Stations(again), Stations(played));
    EXPECT_EQ(again["save"]["stored"], true);
    EXPECT_GT(again["save"]["play_time"].get<double>(), w.Now() - 6);
}

TEST(SaveRestore, ADamagedSaveIsKeptAsideAndANewGameStarts) {
    TempDir tmp;
    const std::string prefs = tmp / "prefs.json";
    const std::string damaged = "{\"_gameDataStr\": \"{\\\"Params\\\": [";  // cut off in the middle
    std::ofstream(prefs) << nlohmann::json{{"snapshot", damaged}, {"snapshot.play_time", "40"}, {"IsAppRated", "1"}}.dump();

    const auto run = RunGame("--seconds 1 --prefs " + prefs + " --dump " + tmp / "out.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("(0004) Error. Load preview save."), std::string::npos) << run.output;
    const nlohmann::json out = ReadJson(tmp / "out.json");
    EXPECT_EQ(out["level"], 1);
    EXPECT_EQ(out["wave"], 0);
    EXPECT_EQ(out["soft"], 50);  // the starting money
    for (const auto& p : out["points"]) {
        // The workshop stands from the start; every other buy spot is for sale again.
        const bool workshop = p["position"][0] == 13 && p["position"][2] == 7;
        if (p["type"] == "BuyPoint" && !workshop) {
            EXPECT_EQ(p["bought"], false) << p.dump();
        }
    }

    const nlohmann::json kept = ReadJson(prefs);
    EXPECT_EQ(kept.value("IsAppRated", ""), "1");
    std::string asideKey;
    for (const auto& [key, value] : kept.items())
        if (key.rfind("snapshot.bad-", 0) == 0) {
            asideKey = key;
            EXPECT_EQ(value, damaged);
        }
    ASSERT_FALSE(asideKey.empty()) << kept.dump(2);
    // The file beside it holds the same text, byte for byte.
    const fs::path copy = tmp.Path() / ("prefs." + asideKey + ".json");
    ASSERT_TRUE(fs::exists(copy)) << copy;
    EXPECT_EQ(Slurp(copy), damaged);
    // A new game that has not played its first three seconds has no snapshot yet, and an old
    // play time must not be attached to it.
    if (kept.contains("snapshot")) {
        EXPECT_NE(kept["snapshot"], damaged);
        EXPECT_TRUE(nlohmann::json::accept(kept["snapshot"].get<std::string>()));
    } else {
        EXPECT_FALSE(kept.contains("snapshot.play_time")) << kept.dump(2);
    }
}

// Under AddressSanitizer the game starts and plays several times slower, so a kill waits
// longer to land at the same moments of a run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KillSlowdown = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int KillSlowdown = 5;
#else
constexpr int KillSlowdown = 1;
#endif
#else
constexpr int KillSlowdown = 1;
#endif

TEST(SaveRestore, AGameKilledAtAnyMomentLeavesAReadableSave) {
    TempDir tmp;
    const fs::path prefs = tmp.Path() / "prefs.json";
    const std::string bin = std::string(STACKADE_BIN_DIR) + "/stackade";
    const std::string prefsArg = prefs.string(), log = tmp / "log.txt";
    std::random_device rd;
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(200 * KillSlowdown, 1500 * KillSlowdown);  // milliseconds of real time

    double lastPlayTime = 0;
    int saves = 0;
    for (int kill = 0; kill < 15; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        std::vector<std::string> args = {bin, "--headless", "--seconds", "100000", "--prefs", prefsArg};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &io, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&io);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        int status = 0;
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself: " << Slurp(log);

        if (!fs::exists(prefs)) continue;  // killed before its first save
        nlohmann::json file;
        ASSERT_NO_THROW(file = nlohmann::json::parse(Slurp(prefs))) << Slurp(prefs);
        if (!file.contains("snapshot")) {
            EXPECT_EQ(saves, 0) << "a snapshot once written went away";
            continue;
        }
        ++saves;
        ASSERT_TRUE(file["snapshot"].is_string());
        nlohmann::json snapshot;
        ASSERT_NO_THROW(snapshot = nlohmann::json::parse(file["snapshot"].get<std::string>()));
        for (const char* inner : {"_gameDataStr", "_pointsDataStr", "_flagsDataStr"})
            EXPECT_TRUE(snapshot[inner].is_string() && nlohmann::json::accept(snapshot[inner].get<std::string>())) << inner;
        // Written together with the snapshot, as a number the next start reads back whole; a
        // start goes on from it, so it never goes back.
        ASSERT_TRUE(file.contains("snapshot.play_time")) << file.dump(2);
        const std::string stored = file["snapshot.play_time"].get<std::string>();
        std::size_t used = 0;
        const double playTime = std::stod(stored, &used);
        EXPECT_EQ(used, stored.size()) << stored;
        EXPECT_GE(playTime, lastPlayTime);
        EXPECT_GT(playTime, 0);
        lastPlayTime = playTime;
    }
    EXPECT_GT(saves, 0) << Slurp(log);
    EXPECT_GT(lastPlayTime, 3);
    std::cout << "[          ] " << saves << " kills after a save, play time " << lastPlayTime << " s\n";

    // The last save left behind loads: the game starts from it with its play time, and a
    // temporary left by a write cut short is cleared away.
    const auto after = RunGame("--frames 1 --prefs " + prefsArg + " --dump " + tmp / "after.json");
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const nlohmann::json loaded = ReadJson(tmp / "after.json");
    EXPECT_EQ(loaded["save"]["stored"], true);
    EXPECT_NEAR(loaded["save"]["play_time"].get<double>(), lastPlayTime, 1e-3);
    // Nothing any run wrote was set aside as unreadable.
    const std::string output = Slurp(log) + after.output;
    EXPECT_EQ(output.find("(0004)"), std::string::npos) << output;
    for (const auto& e : fs::directory_iterator(tmp.Path())) {
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}
