// One seed and one script give one game: the stations run of the docs (buy the ammunition
// line, fill up, empty the stack into the bin) ends in the same state dump in the desktop
// window as headless. The browser test compares the page with the headless runner too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadJson;
using testing_support::RunGame;

namespace {

// The run without its screenshots, which only the window takes.
std::string StationsRunWithoutScreenshots() {
    std::ifstream in(std::string(STACKADE_SOURCE_DIR) + "/docs/stations-run.jsonl");
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("\"screenshot\"") == std::string::npos) out += line + "\n";
    return out;
}

}  // namespace

TEST(SameRunEverywhere, TheDesktopWindowEndsTheStationsRunAsTheHeadlessRunnerDoes) {
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    if (!display && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no Xvfb";
    testing_support::TempDir tmp;
    std::ofstream(tmp / "run.jsonl") << StationsRunWithoutScreenshots();
    const std::string args = "--seed 7 --set DevBuild=true --seconds 18.5 --script " + (tmp / "run.jsonl");

    auto headless = RunGame(args + " --prefs " + (tmp / "h-prefs.json") + " --dump " + (tmp / "headless.json"));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const std::string window = (display ? "" : "xvfb-run -a -s '-screen 0 1280x1024x24' ") + std::string(STACKADE_BIN_DIR) +
                               "/stackade " + args + " --prefs " + (tmp / "d-prefs.json") + " --dump " +
                               (tmp / "desktop.json") + " >" + (tmp / "desktop.log") + " 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << std::ifstream(tmp / "desktop.log").rdbuf();

    const nlohmann::json h = ReadJson(tmp / "headless.json"), d = ReadJson(tmp / "desktop.json");
    // The run did what it says: the line is bought and the stack went into the bin.
    ASSERT_EQ(h["state"], "Play") << h.dump();
    EXPECT_NEAR(h["time"].get<double>(), 18.5, 0.001);
    EXPECT_EQ(h["player"]["items"], nlohmann::json::object()) << h["player"].dump();
    EXPECT_EQ(d, h) << "desktop:\n" << d.dump() << "\nheadless:\n" << h.dump();
}
