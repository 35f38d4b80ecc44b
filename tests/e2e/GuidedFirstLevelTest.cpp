// A new player who only does what the guide shows: each decision reads the state dump (the
// tip, the marker over the target, the highlighted button) and walks by the joystick to the
// pad under the marker, presses the highlighted button, or, while a tip says to hold out
// with no marker, keeps the weapons fed. Coins are picked up from the store on the way when a
// pad asks for more than the player holds. The game is deterministic for a seed: each
// decision replays the inputs so far plus the new ones and reads the dump at their end.
//
// The second case stops after the first bought weapon and starts the game again with the
// same preferences: the guide resumes at its milestone with the waves where it expects them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

using testing_support::ReadJson;
using testing_support::Spot;
using namespace testing_support::level1;

namespace {

// Where a person stands at the first level's pads, and the ways between them that its
// walls, belt and fence leave open.
struct Node {
    const char* name;
    Spot at;
};
const std::vector<Node> Nodes = {
    {"Landing", Landing},           {"North", North},
    {"LinePad", LinePad},           {"LineStock", LineStock},
    {"LineEast", LineEast},         {"LineNorth", LineNorth},
    {"WestWeapon", WestWeapon},     {"EastWay", EastWay},
    {"EastWeapon", EastWeapon},     {"Store", Store},
    {"EastWeaponPad", EastWeaponPad}, {"GateRepair", GateRepair},
    {"OutsideGate", OutsideGate},   {"EastRoad", EastRoad},
    {"WorkshopDoor", WorkshopDoor}, {"SouthWay", {0, -8.5}},
    {"YardPad", {-10.2, -8.5}},     {"YardZone", {-10.2, -4}},
    {"YardGap", {-14, -4}},         {"UpgradePad", {-16, -6}},
    {"WestWay", {-8.5, 11.6}},      {"WestPad", {-11.3, 12.9}},
    {"WestWeapon2", {-11.3, 10.4}},
};
const std::vector<std::pair<const char*, const char*>> Ways = {
    {"Landing", "North"},         {"North", "LinePad"},        {"LinePad", "LineStock"},
    {"LineStock", "LineEast"},    {"LineEast", "LineNorth"},   {"LineEast", "EastWay"},
    {"LineNorth", "WestWeapon"},  {"LineNorth", "GateRepair"}, {"LineNorth", "EastWay"},
    {"WestWeapon", "Store"},      {"EastWay", "EastWeapon"},   {"EastWay", "Store"},
    {"EastWay", "EastRoad"},      {"EastWay", "GateRepair"},   {"EastWeapon", "Store"},
    {"Store", "EastWeaponPad"},   {"Store", "GateRepair"},     {"EastWeaponPad", "GateRepair"},
    {"GateRepair", "OutsideGate"}, {"EastRoad", "WorkshopDoor"}, {"Landing", "SouthWay"},
    {"SouthWay", "YardPad"},      {"YardPad", "YardZone"},     {"YardZone", "YardGap"},
    {"YardGap", "UpgradePad"},    {"WestWeapon", "WestWay"},   {"WestWay", "WestPad"},
    {"WestWay", "WestWeapon2"},   {"North", "Store"},
};

int NodeIndex(const char* name) {
    for (std::size_t i = 0; i < Nodes.size(); ++i)
        if (std::string(Nodes[i].name) == name) return static_cast<int>(i);
    return -1;
}

int Nearest(double x, double z) {
    int best = 0;
    double bestD = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const double d = std::hypot(Nodes[i].at.x - x, Nodes[i].at.z - z);
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    return best;
}

// The corners from `from` to `to` along the ways (the shortest by length).
std::vector<Spot> Route(int from, int to) {
    const std::size_t n = Nodes.size();
    std::vector<double> dist(n, std::numeric_limits<double>::max());
    std::vector<int> prev(n, -1);
    std::vector<bool> done(n, false);
    dist[static_cast<std::size_t>(from)] = 0;
    for (std::size_t k = 0; k < n; ++k) {
        int u = -1;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && (u < 0 || dist[i] < dist[static_cast<std::size_t>(u)])) u = static_cast<int>(i);
        if (u < 0 || dist[static_cast<std::size_t>(u)] == std::numeric_limits<double>::max()) break;
        done[static_cast<std::size_t>(u)] = true;
        for (auto [a, b] : Ways) {
            int v = -1;
            if (NodeIndex(a) == u) v = NodeIndex(b);
            else if (NodeIndex(b) == u) v = NodeIndex(a);
            if (v < 0) continue;
            const Spot p = Nodes[static_cast<std::size_t>(u)].at, q = Nodes[static_cast<std::size_t>(v)].at;
            const double d = dist[static_cast<std::size_t>(u)] + std::hypot(p.x - q.x, p.z - q.z);
            if (d < dist[static_cast<std::size_t>(v)]) dist[static_cast<std::size_t>(v)] = d, prev[static_cast<std::size_t>(v)] = u;
        }
    }
    std::deque<Spot> corners;
    for (int v = to; v >= 0 && v != from; v = prev[static_cast<std::size_t>(v)]) corners.push_front(Nodes[static_cast<std::size_t>(v)].at);
    return {corners.begin(), corners.end()};
}

// The steps whose start flies the camera somewhere: the player's input is off meanwhile.
bool Looks(const std::string& action) {
    for (const char* a : {"CameraLookToEnemies", "CameraLookToEnemies2", "BuyWeapon", "BuyWeapon_2", "MoveToAssistant",
                          "MoveToWorkPoint", "ContinueSpawn", "ContinueSpawn_2", "MoveToBuyZone", "MoveToPlayerUpgradeZone"})
        if (action == a) return true;
    return false;
}

class GuidedPlayer {
public:
    GuidedPlayer(testing_support::TempDir& tmp, std::string prefs, std::string extra = "")
        : _tmp(tmp), _prefs(std::move(prefs)), _extra(std::move(extra)) {
        _s.precision(10);
    }

    // Runs everything decided so far and answers the dump at its end.
    nlohmann::json Look(bool keepPrefs = false) {
        const std::string script = _s.str() + R"({"t": )" + Num(_t) + R"(, "dump": ")" + _tmp / "now.json" + "\"}\n";
        std::ofstream(_tmp / "script.jsonl") << script;
        const auto run = testing_support::RunGame("--seed 5 --seconds " + Num(_t + 0.05) + " --prefs " + _prefs + _extra +
                                                  " --script " + _tmp / "script.jsonl");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        _output = run.output;
        if (!keepPrefs) std::filesystem::remove(_prefs);  // each replay starts from the same new game
        nlohmann::json d = ReadJson(_tmp / "now.json");
        if (d.contains("player")) _at = {d["player"]["pos"][0].get<double>(), d["player"]["pos"][2].get<double>()};
        return d;
    }

    void Wait(double seconds) { _t += seconds; }
    void Click(const std::string& path) {
        _s << R"({"t": )" << Num(_t) << R"(, "click": ")" << path << "\"}\n";
        _t += 0.4;
    }
    // From where the player is (the last dump, or the end of the last walk) to the node,
    // along the ways.
    void WalkTo(int node, double stay) {
        const Spot goal = Nodes[static_cast<std::size_t>(node)].at;
        if (std::hypot(goal.x - _at.x, goal.z - _at.z) < 0.6) {  // there already: stepping off a pad restarts it
            _t += stay;
            return;
        }
        std::vector<Spot> corners;
        const int start = Nearest(_at.x, _at.z);
        corners.push_back(Nodes[static_cast<std::size_t>(start)].at);
        for (Spot s : Route(start, node)) corners.push_back(s);
        testing_support::Walker w(_s, _t, _at);
        for (Spot c : corners) w.WalkTo(c);
        w.Stay(stay);
        _t = w.Now();
        _at = Nodes[static_cast<std::size_t>(node)].at;
    }
    double Now() const { return _t; }
    // The inputs decided so far, as a script.
    std::string Script() const { return _s.str(); }
    // What the last run wrote (the game's log).
    const std::string& Output() const { return _output; }

private:
    static std::string Num(double v) {
        std::ostringstream o;
        o.precision(10);
        o << v;
        return o.str();
    }
    testing_support::TempDir& _tmp;
    std::string _prefs, _extra, _output;
    std::ostringstream _s;
    double _t = 5.5;
    Spot _at = Landing;
};

double Owed(const nlohmann::json& d, double x, double z) {
    for (const auto& p : d["points"])
        if (p.value("bought", true) == false && std::hypot(p["position"][0].get<double>() - x, p["position"][2].get<double>() - z) < 2.5)
            return p["owed"].get<double>();
    return 0;
}

bool Bought(const nlohmann::json& d, const char* type, double x, double z) {
    for (const auto& p : d["points"])
        if (p["type"] == type && std::hypot(p["position"][0].get<double>() - x, p["position"][2].get<double>() - z) < 0.5)
            return p["bought"] == true && p["active"] == true;
    return false;
}

bool WindowOpen(const nlohmann::json& d, const char* name) {
    for (const auto& w : d["windows"])
        if (w == name) return true;
    return false;
}

// One decision of a player who follows the guide.
void Decide(GuidedPlayer& p, const nlohmann::json& d, std::string& lastAction) {
    const nlohmann::json& g = d["tutorial"];
    const std::string action = g["action"];
    if (action != lastAction && Looks(action)) {
        lastAction = action;
        p.Wait(4.6);  // the camera flies there and back
        return;
    }
    lastAction = action;
    if (!g["button"].is_null() && WindowOpen(d, "UpgradePoliceWindow")) {
        p.Click(g["button"]);
        return;
    }
    if (WindowOpen(d, "UpgradePoliceWindow")) {  // nothing to press: wait for the guide
        p.Wait(0.5);
        return;
    }
    if (!g["target"].is_null()) {
        const double x = g["target"][0], z = g["target"][2];
        const double owed = Owed(d, x, z);
        if (owed > d["soft"].get<double>()) {
            // Not enough money for the pad: the coins of the dead wait at the store.
            p.WalkTo(NodeIndex("LineStock"), 2);
            p.WalkTo(NodeIndex("WestWeapon"), 1.5);
            p.WalkTo(NodeIndex("Store"), 1);
            return;
        }
        int node = Nearest(x, z);
        p.WalkTo(node, 1.5);
        return;
    }
    // A tip to hold out, or none: feed the weapons, collect, stand at the gate.
    p.WalkTo(NodeIndex("LineStock"), 2);
    p.WalkTo(NodeIndex("WestWeapon"), 1.5);
    if (Bought(d, "ShootWeapon", 5, 14)) {
        p.WalkTo(NodeIndex("LineStock"), 2);
        p.WalkTo(NodeIndex("EastWeapon"), 1.5);
    }
    p.WalkTo(NodeIndex("Store"), 1);
    p.WalkTo(NodeIndex("GateRepair"), 2);
}

}  // namespace

TEST(GuidedFirstLevel, AFollowerOfTheGuideOnlyIsLedThroughEveryStepToVictory) {
    testing_support::TempDir tmp;
    GuidedPlayer p(tmp, tmp / "prefs.json");
    std::vector<std::string> actions, tips;
    std::string last;
    nlohmann::json d;
    for (int decision = 0; decision < 200; ++decision) {
        d = p.Look();
        ASSERT_TRUE(d.contains("tutorial")) << d.dump();
        const std::string action = d["tutorial"]["action"];
        // GUIDE_TRACE=1 prints each decision's view, for a run that stops somewhere.
        if (std::getenv("GUIDE_TRACE"))
            std::fprintf(stderr, "%.1f %s pos %s soft %g tip '%s' target %s wave %s\n", p.Now(), action.c_str(),
                         d["player"]["pos"].dump().c_str(), d["soft"].get<double>(), d["tutorial"]["tip"].get<std::string>().c_str(),
                         d["tutorial"]["target"].dump().c_str(), d["wave_state"].dump().c_str());
        if (actions.empty() || actions.back() != action) actions.push_back(action);
        const std::string tip = d["tutorial"]["tip"];
        if (!tip.empty() && (tips.empty() || tips.back() != tip)) tips.push_back(tip);
        if (d["victory"] == true || !d["tutorial"]["playing"].get<bool>()) break;
        Decide(p, d, last);
    }
    std::string seen;
    for (const auto& a : actions) seen += a + " ";
    EXPECT_FALSE(d["tutorial"]["playing"].get<bool>()) << seen << "\n" << d["tutorial"].dump();
    EXPECT_NE(std::find(d["flags"].begin(), d["flags"].end(), "TutorialFinished"), d["flags"].end());
    // Every step of the script ran, one after the other, from the first to the last: the
    // game logs each step it starts.
    std::vector<int> started;
    std::istringstream log(p.Output());
    for (std::string line; std::getline(log, line);)
        if (auto at = line.find("tutorial step "); at != std::string::npos) started.push_back(std::stoi(line.substr(at + 14)));
    std::vector<int> all(24);
    for (int i = 0; i < 24; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(started, all) << seen;
    EXPECT_NE(p.Output().find("FINISH"), std::string::npos);
    // The decisions saw the guide ask for the chores in the script's order.
    std::vector<std::string> chores;
    for (const auto& a : actions)
        if (a == "TakeBoxes" || a == "PutInWeapon" || a == "GateRepair" || a == "MoveToAssistant" ||
            a == "MoveToWorkPoint" || a == "MoveToBuyZone" || a == "BuyHelper" || a == "CloseWindow" ||
            a == "MoveToPlayerUpgradeZone" || a == "BuyUpgrade" || a == "CloseWindowPlayer")
            chores.push_back(a);
    EXPECT_EQ(chores, (std::vector<std::string>{"TakeBoxes", "PutInWeapon", "GateRepair", "MoveToAssistant", "MoveToWorkPoint",
                                                "MoveToBuyZone", "BuyHelper", "CloseWindow", "MoveToPlayerUpgradeZone",
                                                "BuyUpgrade", "CloseWindowPlayer"}))
        << seen;
    EXPECT_GE(tips.size(), 10u);

    // Then the remaining waves come on their own and the player holds out to victory.
    for (int decision = 0; decision < 60 && d["victory"] != true; ++decision) {
        Decide(p, d, last);
        d = p.Look();
    }
    EXPECT_EQ(d["victory"], true) << "at " << p.Now() << ": " << d["wave_state"] << " wave " << d["wave"];
    // GUIDE_SCRIPT=FILE keeps the walk, to replay it in the window (the docs' pictures).
    if (const char* keep = std::getenv("GUIDE_SCRIPT")) std::ofstream(keep) << p.Script();
}

// Quit after the first bought weapon, start again with the same preferences: the guide does
// not keep its step, it resumes at the milestone the flags tell, the second wave next.
TEST(GuidedFirstLevel, AGameStoppedAfterTheFirstBoughtWeaponResumesWithTheSecondWave) {
    testing_support::TempDir tmp;
    GuidedPlayer p(tmp, tmp / "prefs.json");
    std::string last;
    nlohmann::json d;
    auto has = [](const nlohmann::json& dump, const char* flag) {
        return std::find(dump["flags"].begin(), dump["flags"].end(), flag) != dump["flags"].end();
    };
    for (int decision = 0; decision < 60; ++decision) {
        d = p.Look();
        if (has(d, "BuyNewWeapon")) break;
        Decide(p, d, last);
    }
    ASSERT_TRUE(has(d, "BuyNewWeapon")) << d["tutorial"].dump();
    p.Wait(3.5);  // the save of every 3 s has written it
    d = p.Look(/*keepPrefs=*/true);

    const auto again = testing_support::RunGame("--seed 6 --seconds 13 --prefs " + tmp / "prefs.json" + " --dump " +
                                                 tmp / "again.json");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json r = ReadJson(tmp / "again.json");
    EXPECT_EQ(r["tutorial"]["playing"], true);
    EXPECT_EQ(r["tutorial"]["step"], 9);
    EXPECT_EQ(r["tutorial"]["action"], "WaitForEnemiesDie_2");
    EXPECT_EQ(r["tutorial"]["tip"], "Defeat all the enemies");
    EXPECT_EQ(r["wave"], 1);
    // The bought weapon stands, and the second wave comes after its pause (5 s from the landing).
    EXPECT_TRUE(Bought(r, "ShootWeapon", 5, 14));
    EXPECT_EQ(r["wave_state"], "running") << r["wave_state"];
    EXPECT_GT(r["enemies"].get<int>(), 0);
}
