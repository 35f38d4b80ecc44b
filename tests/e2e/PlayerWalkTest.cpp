// The first level as a place to walk: a scripted walk over loose coins, seen in the dump.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadJson;
using testing_support::RunGame;
using testing_support::TempDir;

TEST(PlayerWalk, WalkingOverLooseCoinsRaisesTheMoneyAndMovesThePlayer) {
    TempDir tmp;
    // Once landed (about 4.5 s): up the middle from the spawn point, over the coins north of it, then a teleport into
    // the far corner and a walk into the walls there.
    std::ofstream(tmp / "walk.txt") << R"({"t": 5.2, "dump": ")" << (tmp / "start.json") << "\"}\n"
                                    << R"({"t": 5.5, "joystick": [0, 1]})" << "\n"
                                    << R"({"t": 6.6, "release": true})" << "\n"
                                    << R"({"t": 7.5, "dump": ")" << (tmp / "walked.json") << "\"}\n"
                                    << R"({"t": 8, "teleport": [17, 17]})" << "\n"
                                    << R"({"t": 8.2, "joystick": [1, 1]})" << "\n";
    auto [code, out] = RunGame("--seconds 11 --script " + (tmp / "walk.txt") + " --prefs " + (tmp / "prefs.json") +
                               " --dump " + (tmp / "end.json"));
    ASSERT_EQ(code, 0) << out;
    auto start = ReadJson(tmp / "start.json");
    auto walked = ReadJson(tmp / "walked.json");
    auto end = ReadJson(tmp / "end.json");
    ASSERT_TRUE(start.contains("player")) << start.dump();

    EXPECT_EQ(start["player"]["alive"], true);
    EXPECT_EQ(start["player"]["health"], 100);
    EXPECT_EQ(start["player"]["items"], nlohmann::json::object());
    const double startZ = start["player"]["pos"][2].get<double>();
    EXPECT_GT(walked["player"]["pos"][2].get<double>(), startZ + 3.0);
    EXPECT_NEAR(walked["player"]["pos"][0].get<double>(), start["player"]["pos"][0].get<double>(), 1e-3);
    EXPECT_GT(walked["soft"].get<double>(), start["soft"].get<double>());

    // Stopped by the east and north walls (inner faces at 19.7, body radius 0.4).
    EXPECT_NEAR(end["player"]["pos"][0].get<double>(), 19.3, 0.05);
    EXPECT_NEAR(end["player"]["pos"][2].get<double>(), 19.3, 0.05);
}
