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

// Plays timed scripts of clicks, keys and joystick moves into the executable, then compares the
// dumps taken between the steps. Each dump is a snapshot at its own time, so the order and spacing
// of the script lines decide what it proves. A refused click does not fail the run: it only prints
// a message, so the tests look at the output as well as the exit code.
TEST(InterfaceScript, SettingsMusicSwitchByClicks) {
    TempDir tmp;
    // The first dump comes before any click and the second between the switch and the close
    // button, so the change is seen while the window is still open. The last click gives a shorter
    // path, starting at the window instead of the scene.
    std::ofstream(tmp / "clicks.txt")
        << R"({"t": 0.5, "dump": ")" << (tmp / "before.json") << "\"}\n"
        << R"({"t": 1.0, "click": "GameScene/UI/GameWindow/Window/SettingsButton"})" << "\n"
        << R"({"t": 1.5, "click": "GameScene/UI/SettingsWindow/Window/MusicToggle"})" << "\n"
        << R"({"t": 2.0, "dump": ")" << (tmp / "open.json") << "\"}\n"
        << R"({"t": 2.5, "click": "SettingsWindow/Window/CloseButton"})" << "\n";
    // The result is unpacked by position, exit code first and output second, so the order of its
    // fields matters here.
    auto [code, output] = RunGame("--seconds 3 --script " + (tmp / "clicks.txt") + " --prefs " + (tmp / "prefs.json") +
                              " --dump " + (tmp / "end.json"));
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("click"), std::string::npos) << output;  // no click was refused

    auto before = ReadJson(tmp / "before.json");
    auto open = ReadJson(tmp / "open.json");
    auto end = ReadJson(tmp / "end.json");
    // The whole object is compared, so a setting added to the dump has to be added here too.
    EXPECT_EQ(before["settings"], nlohmann::json({{"music", true}, {"sound", true}, {"notifications", false}, {"vibration", true}}));
    EXPECT_EQ(open["settings"]["music"], false);
    EXPECT_EQ(open["settings"]["sound"], true);
    EXPECT_EQ(open["windows"], nlohmann::json({"GameWindow", "SettingsWindow"}));
    EXPECT_EQ(end["windows"], nlohmann::json({"GameWindow"}));
    // Closing the window must keep the choice, not bring back the value from before.
    EXPECT_EQ(end["settings"]["music"], false);
}

TEST(InterfaceScript, ClickOnAClosedWindowIsReportedAndChangesNothing) {
    TempDir tmp;
    std::ofstream(tmp / "clicks.txt") << R"({"t": 1.0, "click": "SettingsWindow/Window/MusicToggle"})" << "\n";
    auto [code, output] = RunGame("--seconds 2 --script " + (tmp / "clicks.txt") + " --prefs " + (tmp / "prefs.json") +
                              " --dump " + (tmp / "end.json"));
    ASSERT_EQ(code, 0) << output;
    // The message names the script file, the line in it, the path clicked and the reason; the 1 is
    // the script's only line.
    EXPECT_NE(output.find("clicks.txt:1: click \"SettingsWindow/Window/MusicToggle\": the button is not active"),
              std::string::npos)
        << output;
    // Music is on in a new game, so true here means that the refused click did not reach the
    // switch.
    EXPECT_EQ(ReadJson(tmp / "end.json")["settings"]["music"], true);
}

// Escape and the BACK button open the settings when no window is open and close the open
// one; while the settings are open the game stands still (the joystick moves nobody).
TEST(InterfaceScript, BackAndEscapeOpenAndCloseTheSettingsWhichPauseTheGame) {
    TempDir tmp;
    // Makes one script line that asks for a dump at time t. The number is written with six
    // decimals, as in 6.000000, which JSON accepts.
    auto dump = [&](double t, const char* name) {
        return R"({"t": )" + std::to_string(t) + R"(, "dump": ")" + (tmp / name) + "\"}\n";
    };
    // The joystick is pushed at 6.3 and held until 8.1, so the dumps at 6.5 and 7.5 both fall
    // within the push and within the pause that Escape began at 6.1. The second Escape closes the
    // window at 7.6, the button opens it again at 8.5 and the last Escape closes it at 9.1.
    std::ofstream(tmp / "keys.txt") << dump(6.0, "playing.json")                      //
                                    << R"({"t": 6.1, "key": "Escape"})" << "\n"          //
                                    << R"({"t": 6.3, "joystick": [0, 1]})" << "\n"       //
                                    << dump(6.5, "paused.json") << dump(7.5, "still.json")  //
                                    << R"({"t": 7.6, "key": "Escape"})" << "\n"          //
                                    << dump(8.0, "closed.json")                          //
                                    << R"({"t": 8.1, "release": true})" << "\n"          //
                                    << R"({"t": 8.5, "click": "GameScene/UI/GameWindow/Window/BackButton"})" << "\n"
                                    << dump(9.0, "back.json")                            //
                                    << R"({"t": 9.1, "key": "Escape"})" << "\n"          //
                                    << dump(9.5, "end.json");
    // No final dump is asked for: the last one in the script, at 9.5, comes before the run ends at
    // 10.
    auto [code, output] = RunGame("--seconds 10 --script " + (tmp / "keys.txt") + " --prefs " + (tmp / "prefs.json"));
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("click"), std::string::npos) << output;

    const auto playing = ReadJson(tmp / "playing.json"), paused = ReadJson(tmp / "paused.json"),
               still = ReadJson(tmp / "still.json"), closed = ReadJson(tmp / "closed.json"),
               back = ReadJson(tmp / "back.json"), end = ReadJson(tmp / "end.json");
    // A new game: the guide's tip shows beside the game window all along.
    EXPECT_EQ(playing["windows"], nlohmann::json({"GameWindow", "TutorialWindow"}));
    EXPECT_EQ(playing["state"], "Play");
    // Arrays compare in order, and the list does not follow the order of opening: the settings
    // opened last but stand before the tip.
    EXPECT_EQ(paused["windows"], nlohmann::json({"GameWindow", "SettingsWindow", "TutorialWindow"}));
    EXPECT_EQ(paused["state"], "Pause");
    // A full second of held joystick lies between these two dumps, so equal positions show that
    // the pause stops the player.
    EXPECT_EQ(still["player"]["pos"], paused["player"]["pos"]);
    EXPECT_EQ(closed["windows"], nlohmann::json({"GameWindow", "TutorialWindow"}));
    EXPECT_EQ(closed["state"], "Play");
    EXPECT_EQ(back["windows"], nlohmann::json({"GameWindow", "SettingsWindow", "TutorialWindow"}));
    EXPECT_EQ(end["windows"], nlohmann::json({"GameWindow", "TutorialWindow"}));
    EXPECT_EQ(end["state"], "Play");
}
