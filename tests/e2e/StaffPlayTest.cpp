// The staff in a new game, played by a script of joystick inputs at a person's pace: the
// player feeds the first weapon until the first wave is over, walks out through the gate to
// the assistant waiting there, leads it to the workshop, and hires a mechanic and then a
// worker with the coins of the dead (the development build's M and W keys buy them as the
// upgrade window would). The assistant makes premium money at its rhythm, which the player
// collects at the premium store; the mechanic comes when the gate falls below 70 % and walks
// back once it is whole again; the worker carries ammunition from the line to the weapon.
//
// With STACKADE_SHOTS set to a folder, the run is played in the desktop window as well and
// leaves pictures of a worker with its stack, a mechanic at work and a follower.
#include <gtest/gtest.h>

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
using testing_support::Spot;
using testing_support::Walker;
using namespace testing_support::level1;

namespace {

constexpr int FirstDump = 40, LastDump = 130;
// The assistant's Timer parameter: one premium item per work cycle.
constexpr double WorkCycle = 6;
constexpr double GateMax = 300;

std::string Script(const std::string& dir, const std::string& shots) {
    std::ostringstream s;
    s.precision(10);
    auto shot = [&](double t, const char* name) {
        if (!shots.empty()) s << R"({"t": )" << t << R"(, "screenshot": ")" << shots << "/" << name << ".png\"}\n";
    };
    Walker w(s, 5.5, Landing, 0.5);
    // Buy the line and feed the first weapon, as in the first-level run.
    BuyTheLineAndFeedTheWestWeapon(w);
    w.WalkTo(LineNorth, LineEast, LineStock);
    w.Stay(2);
    w.WalkTo(LineEast, LineNorth, WestWeapon);
    w.Stay(1.5);
    w.WalkTo(EastWay, Store);
    w.Stay(1);
    // At the gate until the first wave is over, then out to the assistant and back in,
    // followed, to the workshop.
    w.WalkTo(GateRepair);
    w.Stay(42.0 - w.Now());
    w.WalkTo(OutsideGate);
    w.Stay(0.5);
    w.WalkTo(GateRepair, EastWay, EastRoad, WorkshopDoor);
    w.Stay(1);
    w.WalkTo(PremiumStore);
    w.Stay(1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        w.WalkTo(EastRoad, EastWay, LineNorth, LineEast, LineStock);
        w.Stay(2);
        w.WalkTo(LineEast, LineNorth, WestWeapon);
        w.Stay(1.5);
        w.WalkTo(EastWay, Store);
        w.Stay(1);
        if (cycle == 0) w.Key("M");  // 50 coins
        if (cycle == 1) w.Key("W");  // 40 coins
        w.WalkTo(GateRepair);
        w.Stay(3);
        w.WalkTo(EastWay, EastRoad, PremiumStore);
        w.Stay(1);
    }
    shot(47.5, "staff-followers");
    shot(89, "staff-mechanic-at-work");
    shot(110, "staff-worker-with-boxes");
    for (int t = FirstDump; t <= LastDump; ++t) s << R"({"t": )" << t << R"(, "dump": ")" << dir << "/" << t << ".json\"}\n";
    return s.str();
}

double Distance(const nlohmann::json& pos, Spot p) {
    return std::hypot(pos[0].get<double>() - p.x, pos[pos.size() == 3 ? 2 : 1].get<double>() - p.z);
}

std::vector<nlohmann::json> Staff(const nlohmann::json& dump, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& s : dump["staff"])
        if (s["kind"] == kind) out.push_back(s);
    return out;
}

const nlohmann::json& PointOf(const nlohmann::json& dump, const std::string& type) {
    for (const auto& p : dump["points"])
        if (p["type"] == type) return p;
    return dump["points"][0];
}

}  // namespace

TEST(StaffPlay, AnAssistantAMechanicAndAWorkerAtWorkFromANewGame) {
    testing_support::TempDir tmp;
    const std::string dumps = tmp / "dumps";
    std::filesystem::create_directories(dumps);
    std::ofstream(tmp / "script.jsonl") << Script(dumps, "");
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --seed 2 --seconds " + std::to_string(LastDump + 1) +
                                              " --prefs " + tmp / "prefs.json" + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<int, nlohmann::json> d;
    for (int t = FirstDump; t <= LastDump; ++t) d[t] = ReadJson(dumps + "/" + std::to_string(t) + ".json");

    // After the first wave an assistant stands just outside the gate with its marker.
    int standing = 0;
    for (int t = FirstDump; t <= LastDump && !standing; ++t)
        for (const auto& a : Staff(d[t], "assistant"))
            if (a["marker"] == true && Distance(a["pos"], {0, 22}) < 0.5) standing = t;
    ASSERT_GT(standing, 0);
    EXPECT_EQ(d[standing]["wave"], 1);

    // The player walks over it: it follows, close behind, through the compound.
    int followedAt = 0, workingAt = 0;
    for (int t = standing; t <= LastDump; ++t) {
        const std::vector<nlohmann::json> a = Staff(d[t], "assistant");
        ASSERT_FALSE(a.empty()) << t;
        if (a[0]["following"] == true) {
            if (!followedAt) followedAt = t;
            EXPECT_LT(Distance(a[0]["pos"], {d[t]["player"]["pos"][0], d[t]["player"]["pos"][2]}), 3.5) << t;
            EXPECT_FALSE(a[0]["marker"]) << t;
        }
        if (a[0]["working"] == true && !workingAt) workingAt = t;
    }
    ASSERT_GT(followedAt, 0);
    ASSERT_GT(workingAt, followedAt);
    // It works on the workshop's first spot, counted on the sign and in the staff levels.
    const nlohmann::json& working = d[workingAt];
    const auto& shop = PointOf(working, "HardResourcesProducing");
    EXPECT_EQ(shop["assistants"], 1);
    EXPECT_EQ(working["staff_levels"]["AssistantCount"], 2);
    // A second later it has stepped onto the spot.
    EXPECT_LT(Distance(Staff(d[workingAt + 2], "assistant")[0]["pos"], {shop["position"][0].get<double>() - 1.5,
                                                                shop["position"][2].get<double>() + 0.9}),
              0.01);

    // Premium money comes one item per work cycle, onto the premium store and from there to
    // the player, who collects it on each visit.
    double lastHard = 0;
    bool collected = false;
    for (int t = workingAt; t <= LastDump; ++t) {
        const double hard = d[t]["hard"].get<double>();
        collected |= hard > lastHard;
        lastHard = hard;
    }
    EXPECT_TRUE(collected);
    const double cycles = (LastDump - workingAt) / WorkCycle;
    EXPECT_GE(lastHard, std::floor(cycles) - 2) << "made in " << cycles << " cycles";
    EXPECT_LE(lastHard, std::ceil(cycles));

    // The mechanic, hired with the M key for 50 coins, waits at its spawn point.
    int hiredMechanic = 0;
    for (int t = FirstDump; t <= LastDump && !hiredMechanic; ++t)
        if (!Staff(d[t], "mechanic").empty()) hiredMechanic = t;
    ASSERT_GT(hiredMechanic, 0);
    EXPECT_EQ(d[hiredMechanic]["staff_levels"]["MechanicCount"], 2);
    EXPECT_EQ(d[hiredMechanic]["soft"].get<double>(), d[hiredMechanic - 1]["soft"].get<double>() - 50);
    const Spot mechanicHome{9, 17};
    EXPECT_LT(Distance(Staff(d[hiredMechanic], "mechanic")[0]["pos"], mechanicHome), 0.1);
    // A gate below 70 % calls it; it works at the gate until the gate is back at 99 %, then
    // walks home.
    int called = 0, done = 0, home = 0;
    for (int t = hiredMechanic; t <= LastDump; ++t) {
        const nlohmann::json m = Staff(d[t], "mechanic")[0];
        const double health = d[t]["gates"][0]["health"].get<double>();
        if (!called && m["state"] == "MoveToPoint") {
            called = t;
            EXPECT_LT(health, 0.7 * GateMax) << t;
            EXPECT_LT(Distance(m["to"], GateRepair), 0.5) << t;
        }
        if (called && !done && m["state"] != "Working" && m["state"] != "MoveToPoint") {
            done = t;
            EXPECT_GE(health, 0.99 * GateMax) << t;
        }
        if (done && !home && m["state"] == "Idle") home = t;
    }
    ASSERT_GT(called, 0);
    EXPECT_GT(done, called);
    ASSERT_GT(home, done);
    EXPECT_LT(Distance(Staff(d[home], "mechanic")[0]["pos"], mechanicHome), 0.5);

    // The worker, hired with the W key for 40 coins, fills its stack at the line and empties
    // it into the weapon, which fills while the player is far away.
    int hiredWorker = 0;
    for (int t = FirstDump; t <= LastDump && !hiredWorker; ++t)
        if (!Staff(d[t], "worker").empty()) hiredWorker = t;
    ASSERT_GT(hiredWorker, 0);
    EXPECT_EQ(d[hiredWorker]["staff_levels"]["ClerkCount"], 2);
    EXPECT_EQ(d[hiredWorker]["soft"].get<double>(), d[hiredWorker - 1]["soft"].get<double>() - 40);
    // With the weapon full it waits a moment at the waiting point and tries again.
    const Spot waiting{-9, 8};
    int carried = 0, fedByWorker = 0;
    for (int t = hiredWorker; t < LastDump; ++t) {
        const nlohmann::json w = Staff(d[t], "worker")[0];
        if (w["items"].value("Ammo", 0) >= 3 && w["state"] == "MovingWithBox") {
            const bool toWeapon = Distance(w["to"], WestWeapon) < 3;
            carried += toWeapon;
            EXPECT_TRUE(toWeapon || Distance(w["to"], waiting) < 0.1) << t << ": " << w.dump();
        }
        const int before = PointOf(d[t], "ShootWeapon")["ammo"], after = PointOf(d[t + 1], "ShootWeapon")["ammo"];
        const bool playerAway = Distance(d[t]["player"]["pos"], WestWeapon) > 5 && Distance(d[t + 1]["player"]["pos"], WestWeapon) > 5;
        if (playerAway && after > before) ++fedByWorker;
    }
    EXPECT_GT(carried, 3);
    // The player feeds the same weapon on its rounds, so how often the worker alone raises
    // it depends on where the player happens to be.
    EXPECT_GT(fedByWorker, 0);

    // The next start hires the saved staff again: the worker and the mechanic at their spawn
    // points, the assistant back at its work spot.
    const auto again = testing_support::RunGame("--seed 2 --seconds 3 --prefs " + tmp / "prefs.json" + " --dump " +
                                                tmp / "again.json");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json restored = ReadJson(tmp / "again.json");
    EXPECT_EQ(restored["staff_levels"], d[LastDump]["staff_levels"]);
    EXPECT_EQ(Staff(restored, "worker").size(), 1u);
    ASSERT_EQ(Staff(restored, "mechanic").size(), 1u);
    EXPECT_LT(Distance(Staff(restored, "mechanic")[0]["pos"], mechanicHome), 0.5);
    const std::vector<nlohmann::json> back = Staff(restored, "assistant");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["working"], true) << back[0].dump();
    EXPECT_EQ(PointOf(restored, "HardResourcesProducing")["assistants"], 1);
}

TEST(StaffPlay, ScreenshotsInTheDesktopWindow) {
    const char* shots = std::getenv("STACKADE_SHOTS");
    if (!shots || !*shots) GTEST_SKIP() << "set STACKADE_SHOTS to a folder to make the screenshots";
    testing_support::TempDir tmp;
    const std::string dumps = tmp / "dumps";
    std::filesystem::create_directories(dumps);
    std::filesystem::create_directories(shots);
    std::ofstream(tmp / "script.jsonl") << Script(dumps, std::filesystem::absolute(shots).string());
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --window 540x960 --seed 2 --seconds 112 --prefs " +
                                                  tmp / "prefs.json" + " --script " + tmp / "script.jsonl",
                                              /*headless=*/false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"staff-followers", "staff-mechanic-at-work", "staff-worker-with-boxes"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shots) / (std::string(name) + ".png"))) << name;
}
