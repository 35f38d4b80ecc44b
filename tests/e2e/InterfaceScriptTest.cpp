// Script clicks reach the interface of the real executable: the settings window opens from
// the heads-up window and its music switch changes the settings the dump reports.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadJson;
using testing_support::RunGame;
using testing_support::TempDir;

TEST(InterfaceScript, SettingsMusicSwitchByClicks) {
    TempDir tmp;
    std::ofstream(tmp / "clicks.txt")
        << R"({"t": 0.5, "dump": ")" << (tmp / "before.json") << "\"}\n"
        << R"({"t": 1.0, "click": "GameScene/UI/GameWindow/Window/SettingsButton"})" << "\n"
        << R"({"t": 1.5, "click": "GameScene/UI/SettingsWindow/Window/MusicToggle"})" << "\n"
        << R"({"t": 2.0, "dump": ")" << (tmp / "open.json") << "\"}\n"
        << R"({"t": 2.5, "click": "SettingsWindow/Window/CloseButton"})" << "\n";
    auto [code, output] = RunGame("--seconds 3 --script " + (tmp / "clicks.txt") + " --prefs " + (tmp / "prefs.json") +
                              " --dump " + (tmp / "end.json"));
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("click"), std::string::npos) << output;  // no click was refused

    auto before = ReadJson(tmp / "before.json");
    auto open = ReadJson(tmp / "open.json");
    auto end = ReadJson(tmp / "end.json");
    EXPECT_EQ(before["settings"], nlohmann::json({{"music", true}, {"sound", true}, {"notifications", false}}));
    EXPECT_EQ(open["settings"]["music"], false);
    EXPECT_EQ(open["settings"]["sound"], true);
    EXPECT_EQ(open["windows"], nlohmann::json({"GameWindow", "SettingsWindow"}));
    EXPECT_EQ(end["windows"], nlohmann::json({"GameWindow"}));
    EXPECT_EQ(end["settings"]["music"], false);
}

TEST(InterfaceScript, ClickOnAClosedWindowIsReportedAndChangesNothing) {
    TempDir tmp;
    std::ofstream(tmp / "clicks.txt") << R"({"t": 1.0, "click": "SettingsWindow/Window/MusicToggle"})" << "\n";
    auto [code, output] = RunGame("--seconds 2 --script " + (tmp / "clicks.txt") + " --prefs " + (tmp / "prefs.json") +
                              " --dump " + (tmp / "end.json"));
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("clicks.txt:1: click \"SettingsWindow/Window/MusicToggle\": the button is not active"),
              std::string::npos)
        << output;
    EXPECT_EQ(ReadJson(tmp / "end.json")["settings"]["music"], true);
}
