// The stations run headless, heard through the state dump: the music from the start, the
// rotor while the helicopter lands, ticks rising while the buy spot drains the money, the
// fanfare of the purchase, a click per box landing on the stack and leaving it for the
// bin, in that order. The settings' sound switch silences the effects at once (the music
// plays on), its music switch stops the music, and both are remembered by the next run.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::ReadJson;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {
struct Heard {
    std::string name;
    double time;
    bool operator<(const Heard& o) const { return time < o.time || (time == o.time && name < o.name); }
};

// Every sound the dumps saw, once, in the order played.
std::vector<Heard> Played(const std::vector<nlohmann::json>& dumps) {
    std::set<Heard> all;
    for (const auto& d : dumps)
        for (const auto& p : d["audio"]["played"]) all.insert({p["name"], p["time"]});
    return {all.begin(), all.end()};
}

double First(const std::vector<Heard>& heard, const std::string& name, double after = -1) {
    for (const Heard& h : heard)
        if (h.name == name && h.time > after) return h.time;
    return -1;
}

int Count(const std::vector<Heard>& heard, const std::string& name, double from, double to) {
    int n = 0;
    for (const Heard& h : heard) n += h.name == name && h.time >= from && h.time < to;
    return n;
}

std::string Dump(const TempDir& tmp, double t, const std::string& name) {
    return R"({"t": )" + std::to_string(t) + R"(, "dump": ")" + (tmp / name) + "\"}\n";
}
}  // namespace

TEST(SoundPlay, TheStationsRunSoundsInOrder) {
    TempDir tmp;
    std::vector<std::string> names;
    {
        std::ofstream s(tmp / "script.jsonl");
        for (double t = 1; t <= 19; t += 1) {
            names.push_back("d" + std::to_string(static_cast<int>(t)) + ".json");
            s << Dump(tmp, t, names.back());
            if (t == 6) s << R"({"t": 6, "teleport": [-6, 4]})" << "\n";       // the line's buy spot
            if (t == 12) s << R"({"t": 12.5, "teleport": [-6, 5.9]})" << "\n";  // its pick-up zone
            if (t == 17) s << R"({"t": 17.5, "teleport": [-10, 5.2]})" << "\n"; // the bin
        }
    }
    const auto run = RunGame("--seconds 19.5 --seed 7 --set DevBuild=true --prefs " + tmp / "prefs.json" + " --script " +
                             tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> dumps;
    for (const auto& n : names) dumps.push_back(ReadJson(tmp / n));
    const auto heard = Played(dumps);
    std::string all;
    for (const Heard& h : heard) all += h.name + "@" + std::to_string(h.time) + " ";

    const double music = First(heard, "music"), copter = First(heard, "copter");
    const double tick = First(heard, "buy_tick", 6), bought = First(heard, "buy_done");
    const double stack = First(heard, "stack", 12.5), drop = First(heard, "drop", 17.5);
    EXPECT_GE(music, 0) << all;
    EXPECT_GE(copter, music) << all;
    EXPECT_GT(tick, copter) << all;
    EXPECT_GT(bought, tick) << all;
    EXPECT_GT(stack, bought) << all;
    EXPECT_GT(drop, stack) << all;
    EXPECT_GE(Count(heard, "buy_tick", 6, bought), 5) << "the money drains in steps: " << all;
    EXPECT_EQ(Count(heard, "buy_done", 0, 20), 1) << all;
    EXPECT_GE(Count(heard, "stack", 12.5, 17.5), 3) << all;

    // The rotor sounds while the helicopter flies and stops once it has landed; the music
    // loops on under everything.
    EXPECT_EQ(dumps[1]["audio"]["playing"].front(), "music");
    EXPECT_TRUE(std::count(dumps[1]["audio"]["playing"].begin(), dumps[1]["audio"]["playing"].end(), "copter")) << dumps[1]["audio"];
    EXPECT_FALSE(std::count(dumps[7]["audio"]["playing"].begin(), dumps[7]["audio"]["playing"].end(), "copter")) << dumps[7]["audio"];
    EXPECT_EQ(dumps.back()["audio"]["playing"].front(), "music");
    EXPECT_EQ(dumps.back()["audio"]["sound"], true);
}

TEST(SoundPlay, TheSwitchesSilenceAtOnceAndAreRemembered) {
    TempDir tmp;
    {
        std::ofstream s(tmp / "script.jsonl");
        s << R"({"t": 6, "teleport": [-6, 4]})" << "\n";  // paying: a tick every moment
        s << R"({"t": 7.0, "click": "GameScene/UI/GameWindow/Window/SettingsButton"})" << "\n";
        s << R"({"t": 7.2, "click": "GameScene/UI/SettingsWindow/Window/SoundToggle"})" << "\n";
        s << Dump(tmp, 7.3, "muted.json");
        s << R"({"t": 7.4, "click": "SettingsWindow/Window/CloseButton"})" << "\n";
        s << Dump(tmp, 12, "paid.json");
        s << R"({"t": 12.2, "click": "GameScene/UI/GameWindow/Window/SettingsButton"})" << "\n";
        s << R"({"t": 12.4, "click": "GameScene/UI/SettingsWindow/Window/MusicToggle"})" << "\n";
        s << Dump(tmp, 12.5, "quiet.json");
    }
    const std::string prefs = " --prefs " + tmp / "prefs.json";
    auto run = RunGame("--seconds 13 --set DevBuild=true" + prefs + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("click"), std::string::npos) << run.output;

    const auto muted = ReadJson(tmp / "muted.json"), paid = ReadJson(tmp / "paid.json"), quiet = ReadJson(tmp / "quiet.json");
    EXPECT_EQ(muted["audio"]["sound"], false);
    EXPECT_EQ(muted["settings"]["sound"], false);
    // The settings button's click sounded; the switch's own click came after the mute.
    const auto heard = Played({muted, paid, quiet});
    EXPECT_GT(Count(heard, "button", 6.9, 7.1), 0);
    EXPECT_EQ(Count(heard, "button", 7.1, 13), 0);
    EXPECT_GT(Count(heard, "buy_tick", 6, 7.0), 0);
    for (const char* effect : {"buy_tick", "buy_done", "button", "window", "stack"})
        EXPECT_EQ(Count(heard, effect, 7.2, 13), 0) << effect;
    // The music played on through the muted effects, and its own switch stopped it.
    EXPECT_EQ(paid["audio"]["playing"], nlohmann::json({"music"}));
    EXPECT_EQ(quiet["audio"]["music"], false);
    EXPECT_EQ(quiet["audio"]["playing"], nlohmann::json::array());

    // The next run starts silent, as the player left it.
    run = RunGame("--seconds 6 --set DevBuild=true" + prefs + " --dump " + tmp / "again.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto again = ReadJson(tmp / "again.json");
    EXPECT_EQ(again["audio"]["sound"], false);
    EXPECT_EQ(again["audio"]["music"], false);
    EXPECT_EQ(again["audio"]["played"], nlohmann::json::array()) << again["audio"];
}

TEST(SoundPlay, AMinuteOfPlayRecordsAMinuteOfSound) {
    TempDir tmp;
    const auto run = RunGame("--seconds 8 --set DevBuild=true --prefs " + tmp / "prefs.json" + " --record-sound " + tmp / "play.wav");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(tmp / "play.wav", std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long long>(in.tellg()), 44 + 2LL * 44100 * 8);

    const auto bad = RunGame("--seconds 1 --prefs " + tmp / "prefs.json" + " --record-sound " + tmp.Path().string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("cannot write the recording"), std::string::npos) << bad.output;
}
