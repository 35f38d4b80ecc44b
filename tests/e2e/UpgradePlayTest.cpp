// The upgrade station in a new game, walked to at a person's pace: the player buys the west
// yard, stands on the upgrade station until its window opens, buys a bigger backpack, hires a
// worker and raises its armour to the top, all by pressing the window's buttons; then walks
// past the box source and carries the bigger stack from it, and buys the truck road's spot
// and the truck stations' spot. The development build's money counter pays (a tap on it adds
// 100000), so the run is about the window and the spots, not the economy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

using testing_support::Unguided;
using testing_support::ReadJson;
using testing_support::Spot;
using testing_support::Walker;
using namespace testing_support::level1;

namespace {

constexpr Spot SouthWay{0, -8.5}, YardPad{-10.2, -8.5}, YardZone{-10.2, -4}, YardGap{-14, -4},
    UpgradePad{-16, -6}, EastLane{15, -1}, RoadPad{15, -10}, TruckPad{8, -13},
                TruckUpgradePad{16, -15};
const std::string Rows = "UpgradePoliceWindow/Window/Pages/";

struct Times {
    double open, bought, capped, carried, road, trucks, truckBought;
};

// `shots`: the folder and size name of the pictures (FOLDER/SIZE gives
// FOLDER/upgrade-window-SIZE-open.png, -bought.png, FOLDER/truck-window-SIZE.png, -burst.png, -top.png).
std::string Script(const std::string& dir, Times& at, const std::string& shots = "") {
    const std::filesystem::path shotPath(shots);
    const std::string upgrade = (shotPath.parent_path() / ("upgrade-window-" + shotPath.filename().string())).string();
    const std::string truck = (shotPath.parent_path() / ("truck-window-" + shotPath.filename().string())).string();
    std::ostringstream s;
    s.precision(10);
    auto dump = [&](double t, const char* name) { s << R"({"t": )" << t << R"(, "dump": ")" << dir << "/" << name << ".json\"}\n"; };
    auto click = [&](double t, const std::string& path) { s << R"({"t": )" << t << R"(, "click": ")" << path << "\"}\n"; };
    click(5.0, "GameWindow/Window/SoftCounter");
    Walker w(s, 5.5, Landing, 0.5);
    w.WalkTo(SouthWay, YardPad, YardZone);
    w.Stay(3);  // the yard's fence comes down
    w.WalkTo(YardGap, UpgradePad);
    w.Stay(2.5);  // the station's 1.5 s, then the window
    at.open = w.Now();
    dump(at.open, "open");
    if (!shots.empty()) s << R"({"t": )" << at.open + 0.15 << R"(, "screenshot": ")" << upgrade << "-open.png\"}\n";
    click(at.open + 0.2, Rows + "Player/ItemCapacity/BuyButton");
    click(at.open + 0.4, Rows + "Workers/ClerkCount/BuyButton");
    at.bought = at.open + 1.5;
    dump(at.bought, "bought");
    click(at.bought + 0.2, Rows + "Player/Health/BuyButton");
    click(at.bought + 0.4, Rows + "Player/Health/BuyButton");
    at.capped = at.bought + 0.6;
    dump(at.capped, "capped");
    if (!shots.empty()) s << R"({"t": )" << at.capped + 1.3 << R"(, "screenshot": ")" << upgrade << "-bought.png\"}\n";
    click(at.capped + 1.5, "UpgradePoliceWindow/Window/CloseButton");
    w.Stay(at.capped + 1.8 - w.Now());
    // Past the box source on the way back: it hands out boxes up to the new capacity.
    w.WalkTo(YardGap, YardZone, North);
    w.Stay(1);
    at.carried = w.Now();
    dump(at.carried, "carried");
    // The truck road's spot, then the truck stations' spot beside it.
    w.WalkTo(EastLane, RoadPad);
    w.Stay(3);
    w.WalkTo(TruckPad);
    w.Stay(3);
    at.road = w.Now();
    dump(at.road, "road");
    // The truck upgrade station's window: the green truck, not bought yet, bought.
    w.WalkTo(TruckUpgradePad);
    w.Stay(2.5);
    at.trucks = w.Now();
    dump(at.trucks, "trucks");
    if (!shots.empty()) s << R"({"t": )" << at.trucks + 0.1 << R"(, "screenshot": ")" << truck << ".png\"}\n";
    click(at.trucks + 0.2, "UpgradeTruckWindow/Window/Pages/GreenTruck/Row/BuyButton");
    at.truckBought = at.trucks + 0.5;
    dump(at.truckBought, "truck-bought");
    if (!shots.empty()) {
        s << R"({"t": )" << at.trucks + 0.32 << R"(, "screenshot": ")" << truck << "-burst.png\"}\n";
        // The armed truck bought and raised to its top level: its turret and bigger wheels.
        click(at.truckBought + 0.2, "UpgradeTruckWindow/Window/Tabs/BaseWeapon");
        for (int i = 0; i < 4; ++i) click(at.truckBought + 0.4 + 0.2 * i, "UpgradeTruckWindow/Window/Pages/BaseWeapon/Row/BuyButton");
        s << R"({"t": )" << at.truckBought + 2.5 << R"(, "screenshot": ")" << truck << "-top.png\"}\n";
    }
    return s.str();
}

const nlohmann::json* Row(const nlohmann::json& dump, const std::string& type) {
    for (const auto& r : dump["upgrade_window"])
        if (r["type"] == type) return &r;
    return nullptr;
}

const nlohmann::json* Upgrade(const nlohmann::json& dump, const char* system, const std::string& type) {
    for (const auto& u : dump["upgrades"][system])
        if (u["type"] == type) return &u;
    return nullptr;
}

}  // namespace

TEST(UpgradePlay, TheStationsWindowBuysABiggerStackAWorkerAndArmourThenTheTruckRoadMoves) {
    testing_support::TempDir tmp;
    Times at{};
    std::ofstream(tmp / "script.jsonl") << Script(tmp.Path().string(), at);
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --seed 3 --seconds " + std::to_string(int(at.truckBought) + 1) +
                                              " --prefs " + tmp / "prefs.json" + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("click"), std::string::npos) << run.output;  // every press landed

    const auto open = ReadJson(tmp / "open.json");
    ASSERT_EQ(open["windows"], nlohmann::json({"GameWindow", "UpgradePoliceWindow"})) << open["player"];
    // The station's four pages: three rows each for the player, workers and mechanics.
    EXPECT_EQ(open["upgrade_window"].size(), 9u);
    const auto* capacity = Row(open, "ItemCapacity");
    ASSERT_NE(capacity, nullptr);
    EXPECT_EQ((*capacity)["button"], "40<sprite name=Soft>");
    EXPECT_EQ((*capacity)["value"], "Capacity: 6<color=#51C445>+2</color>");
    EXPECT_TRUE((*capacity)["interactable"]);
    const double soft = open["soft"].get<double>();

    const auto bought = ReadJson(tmp / "bought.json");
    EXPECT_EQ((*Upgrade(bought, "player", "ItemCapacity"))["level"], 2);
    EXPECT_EQ((*Upgrade(bought, "staff", "ClerkCount"))["level"], 2);
    EXPECT_EQ(bought["soft"].get<double>(), soft - 40 - 40);
    EXPECT_EQ((*Row(bought, "ItemCapacity"))["value"], "Capacity: 8<color=#51C445>+2</color>");
    // The hired worker has walked out of its spawn point.
    int workers = 0;
    for (const auto& u : bought["staff"])
        if (u["kind"] == "worker") ++workers;
    EXPECT_EQ(workers, 1);

    const auto capped = ReadJson(tmp / "capped.json");
    const auto* health = Row(capped, "Health");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ((*health)["button"], "MAX");
    EXPECT_FALSE((*health)["interactable"]);
    EXPECT_EQ((*health)["value"], "Health: 200");
    EXPECT_EQ(capped["player"]["health"], 200);

    // Past the box source the player now carries eight boxes, two more than a new player can.
    const auto carried = ReadJson(tmp / "carried.json");
    EXPECT_EQ(carried["windows"], nlohmann::json({"GameWindow"}));
    EXPECT_EQ(carried["player"]["items"]["Box"], 8) << carried["player"];
    EXPECT_EQ(carried["player"]["stack_label"], "8/8");

    // The road's spot moved the road to its second place; the next spot put up the stations.
    const auto road = ReadJson(tmp / "road.json");
    int roads = 0, stations = 0;
    for (const auto& p : road["points"]) {
        if (p["type"] == "TruckGenerator") {
            roads += p["road_moved"] == true;
            EXPECT_EQ(p["params"], nlohmann::json({{"Timer", 30}})) << p;  // its level's parameters
        }
        if (p["type"] == "TruckParkPoint" || p["type"] == "TruckRepairPoint") stations += p["bought"] == true;
    }
    EXPECT_EQ(roads, 1) << road["points"];
    EXPECT_EQ(stations, 3) << road["points"];  // park, loading (a park kind) and repair
    EXPECT_EQ(road["soft"].get<double>(), carried["soft"].get<double>() - 100);

    // The truck station's window opens on the green truck, not bought yet; buying it raises
    // its level from 0 to 1 and the row offers the next level.
    const auto trucks = ReadJson(tmp / "trucks.json");
    EXPECT_EQ(trucks["windows"], nlohmann::json({"GameWindow", "UpgradeTruckWindow"}));
    EXPECT_EQ((*Upgrade(trucks, "trucks", "GreenTruck"))["level"], 0);
    const auto truckBought = ReadJson(tmp / "truck-bought.json");
    EXPECT_EQ((*Upgrade(truckBought, "trucks", "GreenTruck"))["level"], 1);
    EXPECT_EQ((*Upgrade(truckBought, "trucks", "GreenTruck"))["value"], 20);
    EXPECT_EQ(truckBought["soft"].get<double>(), trucks["soft"].get<double>() - 200);

    // The preview shows the green truck black before the purchase and painted after it,
    // with the upgrade burst; it turns by itself meanwhile.
    const auto& before = trucks["truck_preview"];
    const auto& after = truckBought["truck_preview"];
    EXPECT_EQ(before["type"], "GreenTruck") << before;
    EXPECT_EQ(before["level"], 0);
    EXPECT_TRUE(before["shown"]);
    EXPECT_TRUE(before["black"]);
    EXPECT_EQ(before["parts"], nlohmann::json({"Flatbed", "Wheels"}));
    EXPECT_EQ(after["level"], 1) << after;
    EXPECT_FALSE(after["black"]);
    EXPECT_TRUE(after["burst"]);
    EXPECT_NE(after["yaw"], before["yaw"]);
}

// With STACKADE_SHOTS set to a folder, the same walk in the desktop window at a phone's
// portrait size and at a landscape desktop's (1280 x 720), pictured when the upgrade window
// opens and after the buys, then the truck window: the green truck black, its purchase's
// burst, and the armed truck at its top level.
TEST(UpgradePlay, ScreenshotsInTheDesktopWindow) {
    const char* shots = std::getenv("STACKADE_SHOTS");
    if (!shots || !*shots) GTEST_SKIP() << "set STACKADE_SHOTS to a folder to make the screenshots";
    std::filesystem::create_directories(shots);
    for (const auto& [size, name] : {std::pair<const char*, const char*>{"390x844", "phone"}, {"1280x720", "desktop"}}) {
        testing_support::TempDir tmp;
        Times at{};
        const std::filesystem::path folder = std::filesystem::absolute(shots);
        std::ofstream(tmp / "script.jsonl") << Script(tmp.Path().string(), at, (folder / name).string());
        const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --seed 3 --window " + size +
                                                      " --seconds " + std::to_string(int(at.truckBought) + 3) + " --prefs " +
                                                      tmp / "prefs.json" + " --script " + tmp / "script.jsonl",
                                                  /*headless=*/false);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string n = name;
        for (const std::string& file : {"upgrade-window-" + n + "-open.png", "upgrade-window-" + n + "-bought.png",
                                        "truck-window-" + n + ".png", "truck-window-" + n + "-burst.png",
                                        "truck-window-" + n + "-top.png"})
            EXPECT_TRUE(std::filesystem::exists(folder / file)) << folder / file;
    }
}
