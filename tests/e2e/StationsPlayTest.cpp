// The real game, headless, played by a script from a new game: the player buys the
// ammunition line with the starting money in growing steps, fills up at it, empties the
// stack into the bin, buys the reward point, collects its reward and opens the west yard.
// A dump after each step shows what a player would see. The helicopter lands the player
// in the first five seconds.
#include <gtest/gtest.h>

#include <fstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadJson;

namespace {
const nlohmann::json* Point(const nlohmann::json& dump, const std::string& type, double x) {
    for (const auto& p : dump["points"])
        if (p["type"] == type && p["position"][0].get<double>() == x) return &p;
    return nullptr;
}
int Carried(const nlohmann::json& dump, const char* kind) { return dump["player"]["items"].value(kind, 0); }
}  // namespace

TEST(StationsPlay, FromANewGameToTheSecondYard) {
    testing_support::TempDir tmp;
    {
        std::ofstream s(tmp / "script.jsonl");
        auto dump = [&](double t, const char* name) { s << R"({"t": )" << t << R"(, "dump": ")" << (tmp / name) << "\"}\n"; };
        s << R"({"t": 6, "teleport": [-6, 4]})" << "\n";  // onto the line's buy spot
        dump(7, "paying.json");
        dump(12, "bought.json");
        s << R"({"t": 12.5, "teleport": [-6, 5.9]})" << "\n";  // the line's pick-up zone
        dump(16, "filling.json");
        dump(17, "full.json");
        s << R"({"t": 17.5, "teleport": [-10, 5.2]})" << "\n";  // the bin
        dump(19, "binned.json");
        s << R"({"t": 19.5, "key": "S"})" << "\n";                 // development money
        s << R"({"t": 20, "teleport": [10, 4]})" << "\n";         // the reward point's buy zone
        dump(26, "reward-bought.json");
        s << R"({"t": 26.5, "teleport": [0, -12]})" << "\n";      // away while it fills
        dump(87, "reward-full.json");
        s << R"({"t": 87.5, "teleport": [10, 5.4]})" << "\n";     // its pick-up zone
        dump(89, "reward-taken.json");
        s << R"({"t": 90, "teleport": [-10.2, -4]})" << "\n";     // the west yard's buy zone
        dump(101, "yard.json");
    }
    const auto run = testing_support::RunGame("--seconds 102 --set DevBuild=true --prefs " + tmp / "prefs.json" +
                                              " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Paying drains the money bit by bit, then the line is bought and shows.
    auto paying = ReadJson(tmp / "paying.json"), bought = ReadJson(tmp / "bought.json");
    ASSERT_NE(Point(paying, "BuyPoint", -6), nullptr);
    EXPECT_GT(paying["soft"].get<double>(), 0);
    EXPECT_LT(paying["soft"].get<double>(), 50);
    EXPECT_EQ((*Point(bought, "BuyPoint", -6))["bought"], true);
    EXPECT_EQ((*Point(bought, "Conveyor", -6))["bought"], true);
    EXPECT_EQ(bought["soft"], 0);

    // The stack fills to the player's capacity and no further, while the line goes on.
    auto filling = ReadJson(tmp / "filling.json"), full = ReadJson(tmp / "full.json");
    EXPECT_GE(Carried(full, "Ammo"), 3);  // full is past the third item
    EXPECT_EQ(Carried(full, "Ammo"), Carried(filling, "Ammo"));
    EXPECT_EQ(Carried(ReadJson(tmp / "binned.json"), "Ammo"), 0);

    // The reward point: bought, then 20 / 20 after a minute, then paid out on entering.
    auto rewardBought = ReadJson(tmp / "reward-bought.json");
    EXPECT_EQ((*Point(rewardBought, "RewardPoint", 10))["bought"], true);
    auto rewardFull = ReadJson(tmp / "reward-full.json"), rewardTaken = ReadJson(tmp / "reward-taken.json");
    EXPECT_EQ((*Point(rewardFull, "RewardPoint", 10))["reward"], 20);
    EXPECT_EQ((*Point(rewardTaken, "RewardPoint", 10))["reward"], 0);
    EXPECT_GE(rewardTaken["soft"].get<double>(), rewardFull["soft"].get<double>() + 10);

    // The west yard opens.
    auto yard = ReadJson(tmp / "yard.json");
    EXPECT_EQ((*Point(yard, "NewArea", -12))["bought"], true);
    EXPECT_LT(yard["soft"].get<double>(), rewardTaken["soft"].get<double>());
}
