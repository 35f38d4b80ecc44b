// The real game, headless: the player buys the ammunition line with the starting money and
// fills up at it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"

TEST(AmmoLinePlay, PlayerBuysTheLineWithTheStartingMoneyAndFillsUp) {
    testing_support::TempDir tmp;
    {
        std::ofstream script(tmp / "script.jsonl");
        script << R"({"t": 1, "teleport": [-6, 4]})" << "\n"    // onto the buy spot
               << R"({"t": 8, "teleport": [-6, 5.9]})" << "\n";  // into the line's pick-up zone
    }
    const auto run = testing_support::RunGame("--seconds 12 --prefs " + tmp / "prefs.json" + " --script " +
                                              tmp / "script.jsonl" + " --dump " + tmp / "dump.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json dump = testing_support::ReadJson(tmp / "dump.json");
    bool spotBought = false, lineBought = false;
    for (const auto& p : dump["points"]) {
        if (p["type"] == "BuyPoint" && p["position"][0] == -6.0) spotBought = p["bought"] == true;
        if (p["type"] == "Conveyor") lineBought = p["bought"] == true;
    }
    EXPECT_TRUE(spotBought);
    EXPECT_TRUE(lineBought);
    // Produced every 1.5 s from about 2 s on, taken while the player stands there.
    EXPECT_GE(dump["player"]["items"].value("Ammo", 0), 4);
}
