// The autoplay player wins the first level from a new game, walking by the joystick; its
// recorded session replays headless to the same state dump, byte for byte, and so does a
// session a person played in the desktop window with the mouse and keys.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadLines;
using testing_support::RunGame;

namespace {
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(Autoplay, WinsTheFirstLevelAndItsRecordingReplaysToTheSameDump) {
    testing_support::TempDir tmp;
    const auto run = RunGame("--autoplay --levels 1 --seed 3 --seconds 400 --prefs " + tmp / "prefs.json" + " --record " +
                             tmp / "rec.jsonl" + " --trace " + tmp / "trace.jsonl" + " --dump " + tmp / "played.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Won, in about the time the scripted walk takes, with the gate standing and no teleport.
    const auto trace = ReadLines(tmp / "trace.jsonl");
    ASSERT_FALSE(trace.empty());
    double wonAt = -1;
    for (const auto& s : trace)
        if (s["level"] == 1 && s["victory"] == true) {
            wonAt = s["t"].get<double>();
            break;
        }
    ASSERT_GT(wonAt, 0) << "level 1 not won; last sample " << trace.back().dump();
    EXPECT_LT(wonAt, 260);
    for (const auto& s : trace)
        if (s["level"] == 1 && s["t"].get<double>() <= wonAt) {
            EXPECT_GT(s["gate"].get<double>(), 0) << s.dump();
        }
    const std::string recording = Text(tmp / "rec.jsonl");
    EXPECT_EQ(recording.find("teleport"), std::string::npos);
    EXPECT_NE(recording.find("\"joystick\""), std::string::npos);

    const auto replay = RunGame("--replay " + tmp / "rec.jsonl" + " --dump " + tmp / "replayed.json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string played = Text(tmp / "played.json"), replayed = Text(tmp / "replayed.json");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played, replayed);
}

// Through the three levels from a new game: survivors picked up outside the walls work in
// the workshop and make gems, and the upgrade station's window hires workers and a mechanic,
// who are seen at work: workers carrying ammunition on their rounds.
TEST(Autoplay, BringsAssistantsToTheWorkshopAndHiresStaffThatWork) {
    testing_support::TempDir tmp;
    const auto run = RunGame("--autoplay --levels 3 --seed 1 --seconds 1500 --prefs " + tmp / "prefs.json" + " --trace " +
                             tmp / "trace.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto trace = ReadLines(tmp / "trace.jsonl");
    std::set<int> won;
    double gems = 0;
    int working = 0, carrying = 0, mechanics = 0;
    for (const auto& s : trace) {
        if (s["victory"] == true) won.insert(s["level"].get<int>());
        gems = std::max(gems, s["hard"].get<double>());
        working = std::max(working, s["staff"]["assistants_working"].get<int>());
        carrying = std::max(carrying, s["staff"]["carrying"].get<int>());
        mechanics = std::max(mechanics, s["staff"]["mechanics"].get<int>());
    }
    EXPECT_EQ(won, (std::set<int>{1, 2, 3})) << trace.back().dump();
    EXPECT_GT(working, 0);
    EXPECT_GT(gems, 0);  // only working assistants make gems
    EXPECT_GT(carrying, 0);
    EXPECT_GT(mechanics, 0);
}

TEST(Autoplay, ADesktopSessionPlayedWithTheMouseReplaysHeadlessToTheSameDump) {
    testing_support::TempDir tmp;
    const std::string cmd = std::string(STACKADE_SOURCE_DIR) + "/tests/screens/record-desktop.sh " + STACKADE_BIN_DIR +
                            "/stackade " + tmp.Path().string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) GTEST_SKIP() << "no Xvfb or xdotool";
    ASSERT_EQ(code, 0);
    const std::string recording = Text(tmp / "recording.jsonl");
    // The person's drags and the key reached the recording.
    EXPECT_NE(recording.find("\"down\""), std::string::npos) << recording.substr(0, 2000);
    EXPECT_NE(recording.find("\"move\""), std::string::npos);
    EXPECT_NE(recording.find("\"key_down\":\"D\""), std::string::npos);

    const auto replay = RunGame("--replay " + tmp / "recording.jsonl" + " --dump " + tmp / "replayed.json");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string played = Text(tmp / "dump.json");
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played, Text(tmp / "replayed.json"));
    // The player walked: the session is worth replaying.
    const auto d = nlohmann::json::parse(played);
    EXPECT_GT(d["player"]["pos"][2].get<double>(), -5.0) << d["player"].dump();
}

TEST(Autoplay, ABadRecordingIsRefusedWithOneLine) {
    testing_support::TempDir tmp;
    const std::string header = R"({"recording":"stackade","version":1,"seed":1,"data_version":"x","settings":{},"prefs":null})";
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "empty, not a recording"},
        {"{\"f\":0,\"joystick\":[0,1]}\n", ":1: not a stackade recording"},
        {"not json\n", ":1: not a JSON object"},
        {"HEADER\n{\"f\":3,\"joystick\":[0,2]}\n", ":2: \"joystick\" needs [x, y]"},
        {"HEADER\n{\"f\":3,\"key\":\"NoSuchKey\"}\n", ":2: unknown key"},
        {"HEADER\n{\"f\":9,\"release\":true}\n{\"f\":3,\"release\":true}\n", ":3: steps go backwards"},
        {"HEADER\n{\"joystick\":[0,1]}\n", ":2: needs \"f\""},
        {"HEADER\n{\"f\":1,\"wave\":true}\n", ":2: no input in the line"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        if (auto at = text.find("HEADER"); at != std::string::npos) text.replace(at, 6, header);
        std::ofstream(tmp / "rec.jsonl") << text;
        const auto run = RunGame("--replay " + tmp / "rec.jsonl");
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.text << " -> " << run.output;
    }
    const auto clash = RunGame("--replay " + tmp / "rec.jsonl" + " --seed 4");
    EXPECT_EQ(clash.exitCode, 2);
    EXPECT_NE(clash.output.find("drop --seed"), std::string::npos) << clash.output;
}
