// The visitors, seen in a development build where the setting Visitors lets them arrive (no
// truck brings any in play). A script of joystick inputs at a person's pace: the player buys
// the dining corner (the development build's S key gives the money), takes boxes at the item
// source, carries them into the table's delivery zone, and collects the coins the fed visitor
// leaves at the money zone. After the first wave the player leads the assistant that came to
// the corner's assistants' spot, and it serves the next visitors.
// Without the setting nobody comes in ten minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"
#include "support/Walker.h"

using testing_support::ReadJson;
using testing_support::Spot;
using testing_support::Unguided;
using testing_support::Walker;
using namespace testing_support::level1;

namespace {

constexpr double Step = 0.25;
constexpr double LastDump = 130;
// The dining corner of the first level: its buy spot, the way round the item source to its
// zone, and the table's delivery and money zones and the assistants' spot.
constexpr Spot CornerPad{-4, -15}, MidWay{-2, 0}, SourceEast{-2.5, -7}, SourceWay{-2.5, -3.4}, Source{-4, -3.4},
    SouthWay{-2.5, -14}, TableSouth{-7, -18.6}, Delivery{-10, -17}, Money{-7.4, -16.4}, StaffSpot{-6.6, -13.8},
    Away{-1, -9};

std::string Script(const std::string& dir) {
    std::ostringstream s;
    s.precision(10);
    s << R"({"t": 5.5, "key": "S"})" << "\n";
    Walker w(s, 5.6, Landing, 0.5);
    // The first wave must end for an assistant to come: the line is bought and the west
    // weapon fed twice, as in the first-level run.
    BuyTheLineAndFeedTheWestWeapon(w);
    w.WalkTo(LineNorth, LineEast, LineStock);
    w.Stay(2);
    w.WalkTo(LineEast, LineNorth, WestWeapon);
    w.Stay(1.5);
    w.WalkTo(LineNorth, LineEast, MidWay, CornerPad);
    w.Stay(4);
    w.WalkTo(SourceEast, SourceWay, Source);
    w.Stay(4);
    w.WalkTo(SourceWay, SouthWay, TableSouth, Delivery);
    w.Stay(1);
    w.WalkTo(Money);
    w.Stay(8);
    // Out through the gate to the assistant after the first wave, and back with it to the
    // corner's assistants' spot; then out of the way: from now on only the assistant serves.
    w.WalkTo(SouthWay, MidWay, EastWay, GateRepair, OutsideGate);
    w.Stay(1);
    w.WalkTo(GateRepair, EastWay, MidWay, SouthWay, StaffSpot);
    w.Stay(1);
    w.WalkTo(Away);
    for (int i = 0; i * Step <= LastDump; ++i)
        s << R"({"t": )" << i * Step << R"(, "dump": ")" << dir << "/" << i << ".json\"}\n";
    return s.str();
}

bool Inside(const nlohmann::json& zone, const nlohmann::json& pos) {
    const double x = pos[0], z = pos[2];
    return x >= zone[0].get<double>() && z >= zone[1].get<double>() && x <= zone[2].get<double>() && z <= zone[3].get<double>();
}

const nlohmann::json& Table(const nlohmann::json& dump) {
    for (const auto& p : dump["points"])
        if (p["type"] == "EatingPoint") return p;
    return dump["points"][0];
}

}  // namespace

TEST(VisitorPlay, AVisitorIsFedByThePlayerPaysAtTheTableAndAnAssistantServesTheNext) {
    testing_support::TempDir tmp;
    const std::string dumps = tmp / "dumps";
    std::filesystem::create_directories(dumps);
    std::ofstream(tmp / "script.jsonl") << Script(dumps);
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --set Visitors=true --seed 3 --seconds " +
                                              std::to_string(static_cast<int>(LastDump) + 1) + " --prefs " +
                                              tmp / "prefs.json" + " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> d;
    for (int i = 0; i * Step <= LastDump; ++i) d.push_back(ReadJson(dumps + "/" + std::to_string(i) + ".json"));
    auto at = [&](std::size_t i) { return i * Step; };

    // The corner is bought; a visitor sits, its bubble showing the box it wants.
    std::size_t seated = 0;
    for (std::size_t i = 0; i < d.size() && !seated; ++i)
        for (const auto& v : d[i]["visitors"])
            if (v["state"] == "Seat") seated = i;
    ASSERT_GT(seated, 0u) << "no visitor sat down";
    const nlohmann::json& first = d[seated]["visitors"][0];
    EXPECT_EQ(first["wants"], "Box");
    EXPECT_TRUE(first["bubble"]);
    EXPECT_FALSE(first["seat"].is_null());

    // The player comes with boxes into the delivery zone; the visitor starts eating then.
    const nlohmann::json deliveryZone = Table(d[seated])["delivery_zone"];
    std::size_t entered = 0;
    for (std::size_t i = seated; i < d.size() && !entered; ++i)
        if (Inside(deliveryZone, d[i]["player"]["pos"])) entered = i;
    ASSERT_GT(entered, 0u);
    EXPECT_GT(d[entered - 1]["player"]["items"].value("Box", 0), 0) << "the player carries boxes";
    // One box to each visitor waiting there.
    std::size_t eating = 0;
    int fed = 0;
    for (std::size_t i = entered; i < entered + 8 && i < d.size(); ++i) {
        int now = 0;
        for (const auto& v : d[i]["visitors"]) now += v["state"] == "Eat";
        if (now && !eating) eating = i;
        fed = std::max(fed, now);
    }
    ASSERT_GT(eating, 0u) << "nobody ate after the delivery";
    EXPECT_FALSE(d[eating]["visitors"][0]["bubble"]);

    // It eats for 3 s, then leaves coins on the table's pile and walks off.
    std::size_t left = 0;
    for (std::size_t i = eating; i < d.size() && !left; ++i) {
        bool stillEating = false;
        for (const auto& v : d[i]["visitors"]) stillEating = stillEating || v["state"] == "Eat";
        if (!stillEating) left = i;
    }
    ASSERT_GT(left, 0u);
    EXPECT_NEAR(at(left) - at(eating), 3.0, 0.6);

    // The player, standing in the money zone, takes the coins: 3 a visitor (3 coins a visitor,
    // income 1), each worth one.
    const nlohmann::json moneyZone = Table(d[seated])["money_zone"];
    int most = 0;
    std::size_t emptied = 0;
    double before = 0;
    for (std::size_t i = eating; i < d.size() && !emptied; ++i) {
        const int coins = Table(d[i])["coins"];
        if (coins > most) {
            most = coins;
            before = d[i]["soft"];
        }
        if (most > 0 && coins == 0) emptied = i;
    }
    ASSERT_EQ(most, 3 * fed);
    ASSERT_GT(emptied, 0u);
    EXPECT_TRUE(Inside(moneyZone, d[emptied]["player"]["pos"]));
    EXPECT_EQ(Table(d[emptied + 4])["recorded_coins"], 0);
    EXPECT_GE(d[emptied + 4]["soft"].get<double>() - before, 3.0 * fed);

    // The follower handed over at the assistants' spot stops following there.
    std::size_t handed = 0;
    for (std::size_t i = emptied + 1; i < d.size() && !handed; ++i)
        for (const auto& a : d[i]["staff"])
            if (a["kind"] == "assistant" && a["following"] == false && a["marker"] == false) handed = i;
    ASSERT_GT(handed, 0u) << "no assistant was handed over";

    // Later, with the player away, an assistant brings a box to a waiting visitor, who eats.
    std::size_t carrying = 0;
    for (std::size_t i = handed; i < d.size() && !carrying; ++i)
        for (const auto& a : d[i]["staff"])
            if (a["kind"] == "assistant" && a["state"] == "MovingCase" && a["items"].value("Box", 0) > 0) carrying = i;
    ASSERT_GT(carrying, 0u) << "no assistant carried a box to a seat";
    std::size_t servedByAssistant = 0;
    for (std::size_t i = carrying; i < d.size() && !servedByAssistant; ++i)
        for (const auto& v : d[i]["visitors"])
            if (v["state"] == "Eat" && !Inside(deliveryZone, d[i]["player"]["pos"])) servedByAssistant = i;
    EXPECT_GT(servedByAssistant, 0u) << "the assistant's box fed nobody";
}

TEST(VisitorPlay, WithoutTheSettingNoVisitorComesInTenMinutes) {
    testing_support::TempDir tmp;
    std::ostringstream s;
    s << R"({"t": 5.5, "key": "S"})" << "\n";
    Walker w(s, 5.6, Landing, 0.5);
    w.WalkTo(CornerPad);
    w.Stay(4);
    for (int t = 30; t <= 600; t += 30) s << R"({"t": )" << t << R"(, "dump": ")" << tmp / "dumps" << "/" << t << ".json\"}\n";
    std::filesystem::create_directories(tmp / "dumps");
    std::ofstream(tmp / "script.jsonl") << s.str();
    const auto run = testing_support::RunGame(std::string(Unguided) + "--set DevBuild=true --seed 3 --seconds 601 --prefs " + tmp / "prefs.json" +
                                              " --script " + tmp / "script.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int t = 30; t <= 600; t += 30) {
        const nlohmann::json dump = ReadJson(tmp / "dumps" + "/" + std::to_string(t) + ".json");
        ASSERT_TRUE(dump.contains("visitors")) << t;
        EXPECT_TRUE(dump["visitors"].empty()) << t;
        EXPECT_TRUE(Table(dump)["bought"]) << "the corner is bought and its seats free";
    }
}
