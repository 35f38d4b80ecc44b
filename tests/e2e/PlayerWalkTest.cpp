// The first level as a place to walk: a scripted walk over loose coins, seen in the dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/TempDataDir.h"

using testing_support::TempDir;

namespace {

std::string RunHeadless(const std::string& args, int& exitCode) {
    std::string cmd = std::string(STACKADE_BIN_DIR) + "/stackade --headless " + args + " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return output;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) output += buf.data();
    int status = pclose(p);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json j;
    if (in) in >> j;
    return j;
}

}  // namespace

TEST(PlayerWalk, WalkingOverLooseCoinsRaisesTheMoneyAndMovesThePlayer) {
    TempDir tmp;
    // Up the middle from the spawn point, over the coins north of it, then a teleport into
    // the far corner and a walk into the walls there.
    std::ofstream(tmp / "walk.txt") << R"({"t": 0.2, "dump": ")" << (tmp / "start.json") << "\"}\n"
                                    << R"({"t": 0.5, "joystick": [0, 1]})" << "\n"
                                    << R"({"t": 1.6, "release": true})" << "\n"
                                    << R"({"t": 2.5, "dump": ")" << (tmp / "walked.json") << "\"}\n"
                                    << R"({"t": 3, "teleport": [17, 17]})" << "\n"
                                    << R"({"t": 3.2, "joystick": [1, 1]})" << "\n";
    int code = -1;
    std::string out = RunHeadless("--seconds 6 --script " + (tmp / "walk.txt") + " --prefs " + (tmp / "prefs.json") +
                              " --dump " + (tmp / "end.json"),
                          code);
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
