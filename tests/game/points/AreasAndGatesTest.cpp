// The first level's west yard for sale, its upgrade station, and the compound's gate.
#include <gtest/gtest.h>

#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"

#include "StationsTestSupport.h"
#include "engine/physics/Collider.h"
#include "game/core/GameFlags.h"
#include "game/economy/GameProgress.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"
#include "game/points/NewAreaPoint.h"
#include "game/points/OpenGatesPointView.h"
#include "game/points/UpgradePointView.h"
#include "support/TempDataDir.h"

using namespace points_test;

namespace {

// The first level sells its yard cheap for the guide; these cases price it at 150.
void PriceTheYard(nlohmann::json& level, double price) {
    // Changes the first price of the first level in the yard's first component, so the order of
    // components in the level data matters. If no child has these names, the level stays as it was
    // and no error is raised.
    for (auto& child : level["children"])
        if (child["name"] == "Stations")
            for (auto& s : child["children"])
                if (s["name"] == "WestYard") s["components"][0]["_localConfig"]["Prices"][0]["Prices"][0]["BaseValue"] = price;
}

// A quaternion and its negative describe the same rotation, hence the absolute value. The limit of
// 0.9999 allows a difference of about 1.6 degrees.
bool Turned(const engine::Transform& t, const engine::Vec3& euler) {
    return std::abs(glm::dot(t.LocalRotation(), engine::math::Euler(euler))) > 0.9999f;
}

}  // namespace

TEST(NewAreaPoint, PaidAreaOpensTheYardAndRevealsTheNextZones) {
    // Both area types must open the yard in the same way; only type 2 also unlocks the visitors,
    // which the last check of the loop tells apart.
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "area type " << kind);
        testing_support::TempDataDir data;
        // The edit has to come before the scene is built, since the scene takes its level from
        // this directory.
        data.EditJson("levels/Level1.json", [kind](nlohmann::json& level) {
            PriceTheYard(level, 150);
            for (auto& child : level["children"])
                if (child["name"] == "Stations")
                    for (auto& s : child["children"])
                        if (s["name"] == "WestYard") s["components"][0]["_areaPointType"] = kind;
        });
        StationsScene g(data.Dir());
        auto* area = g.Station<NewAreaPoint>(PointType::NewArea);
        auto* upgrade = g.Station<UpgradePointView>(PointType::UpgradePolicePoint);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(upgrade, nullptr);
        engine::GameObject* fence = area->Owner()->Find("Fence");
        engine::GameObject* zone = area->Owner()->Find("Zone");
        engine::GameObject* next = upgrade->Owner()->Find("Zone");
        EXPECT_TRUE(fence->ActiveSelf());
        EXPECT_TRUE(zone->ActiveSelf());  // the level's first area
        // The upgrade station's zone starts hidden and is revealed by the purchase of the area, as
        // checked again at the end.
        EXPECT_FALSE(next->ActiveSelf());

        g.SetSoft(200);
        g.StepOn(*zone->GetComponent<InteractiveView>());
        // Long enough for exactly one step: 200 - 10 = 190. The other 140 follow within the next 3
        // s and leave 50.
        g.Seconds(0.13f);
        EXPECT_FLOAT_EQ(g.Soft(), 190);  // steps of SpendMoneyValue
        g.Seconds(3);
        EXPECT_TRUE(area->IsBought());
        EXPECT_FLOAT_EQ(g.Soft(), 50);
        EXPECT_FALSE(fence->ActiveSelf());
        EXPECT_TRUE(area->Owner()->Find("Passage")->ActiveSelf());
        EXPECT_FALSE(zone->ActiveSelf());
        EXPECT_TRUE(next->ActiveSelf());
        EXPECT_EQ(g.project.Flags().Has(GameFlag::VisitorsUnlocked), kind == 2);
    }
}

TEST(NewAreaPoint, AreaStaysForSaleWhenTheMoneyRunsOut) {
    testing_support::TempDataDir data;
    data.EditJson("levels/Level1.json", [](nlohmann::json& level) { PriceTheYard(level, 150); });
    StationsScene g(data.Dir());
    auto* area = g.Station<NewAreaPoint>(PointType::NewArea);
    // Pays 3 * 10 + 5 * 1 = 35 of the 150, so 115 stays owed. The 35 that GetRemainingMoney
    // returns below is the sum paid in, not the sum still due.
    g.SetSoft(35);
    g.StepOn(*area->Owner()->Find("Zone")->GetComponent<InteractiveView>());
    g.Seconds(3);
    EXPECT_FALSE(area->IsBought());
    // Three steps of 10, then steps of 1 for what the player cannot cover.
    EXPECT_EQ(area->GetRemainingMoney(), 35);
    EXPECT_FLOAT_EQ(g.Soft(), 0);
    // The player has not left the zone, yet the new money stays untouched: a drain that ran dry
    // does not resume by itself.
    g.SetSoft(10);  // the drain has ended
    g.Seconds(1);
    EXPECT_FLOAT_EQ(g.Soft(), 10);
}

TEST(UpgradePointView, StandingOnTheStationForItsTimerAsksForTheWindow) {
    StationsScene g;
    auto* station = g.Station<UpgradePointView>(PointType::UpgradePolicePoint);
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->OpenTimer(), nullptr);
    std::vector<int> asked;
    auto s = station->OnOpenUpgradeWindow.Subscribe([&](const std::vector<int>& types) { asked = types; });
    engine::GameObject* zone = station->Owner()->Find("Zone");
    // The zone is hidden until the yard is bought, so it is switched on by hand to reach the
    // station without a purchase.
    zone->SetActive(true);

    g.StepOn(*zone->GetComponent<InteractiveView>());
    g.Seconds(1.0f);
    g.StepOff();  // left before the 1.5 s: starts over next time
    g.Seconds(0.2f);
    EXPECT_EQ(station->Opened(), 0);
    EXPECT_FLOAT_EQ(station->OpenTimer()->CurrentValue(), 0);

    g.StepOn(*zone->GetComponent<InteractiveView>());
    // Had the earlier 1.0 s been kept, the timer would have passed 1.5 s by now. Still closed at
    // 1.4 s and opened by 1.6 s, it counted from zero.
    g.Seconds(1.4f);
    EXPECT_EQ(station->Opened(), 0);
    g.Seconds(0.2f);
    EXPECT_EQ(station->Opened(), 1);
    // The window opens with the station's pages: the player, workers, mechanics, assistants.
    EXPECT_EQ(asked, (std::vector<int>{1, 5, 7, 6}));
    auto* window = g.Get<WindowsSystem>().GetWindow<UpgradePoliceWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(window->Pages().size(), 4u);
    // The window needs time to open: right after the request it is merely no longer closed, and
    // only later does it report itself opened.
    g.Seconds(1.0f);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(station->Opened(), 1);  // once per visit
}

TEST(OpenGatesPointView, DoorSwingsAwayFromThePlayerAndClosesAfterTheCooldown) {
    StationsScene g;
    auto* gate = g.LevelRoot()->GetComponentInChildren<OpenGatesPointView>();
    ASSERT_NE(gate, nullptr);
    engine::Transform& door = gate->Owner()->Find("Door")->GetTransform();
    // The panel's collider is what blocks the way, so it must be disabled while the door is open
    // and enabled again once it has closed.
    auto* passage = gate->Owner()->Find("Door/Panel")->GetComponent<engine::Collider>();
    int outwards = 0, inwards = 0;
    auto s1 = gate->OnExitFromBase.Subscribe([&] { ++outwards; });
    auto s2 = gate->OnEnterBase.Subscribe([&] { ++inwards; });

    struct Case {
        float fromZ, toZ, leaveZ;  // world z; the gate stands at z = 20, unturned
        float angle;
    };
    // The player comes from z = 23.5 to 21 and the door turns to -90, then from 16.5 to 19 and it
    // turns to 90. Each time the player leaves on the side of arrival, without crossing z = 20.
    for (const Case& c : {Case{23.5f, 21, 25, -90}, Case{16.5f, 19, 15, 90}}) {
        SCOPED_TRACE(testing::Message() << "from z " << c.fromZ);
        // Puts the player out of reach first and lets two frames pass, so the next move counts as
        // an arrival from this side.
        g.player->SetPosition({0, 0.5f, c.fromZ});
        g.Frames(2);
        g.player->SetPosition({0, 0.5f, c.toZ});
        g.Seconds(0.5f);
        EXPECT_TRUE(gate->IsOpen());
        EXPECT_TRUE(Turned(door, {c.angle, 0, 0}));
        EXPECT_FALSE(passage->Enabled());
        g.Seconds(3);  // standing in it keeps it open
        EXPECT_TRUE(Turned(door, {c.angle, 0, 0}));

        g.player->SetPosition({0, 0.5f, c.leaveZ});
        // The gate is still open 1.8 s after the player left and shut by 2.6 s, so the cooldown
        // must end between the two.
        g.Seconds(1.8f);
        EXPECT_TRUE(gate->IsOpen());
        g.Seconds(0.8f);
        EXPECT_FALSE(gate->IsOpen());
        EXPECT_TRUE(Turned(door, {0, 0, 0}));
        EXPECT_TRUE(passage->Enabled());
    }
    // Each approach raised one event and leaving raised none, although the player stood in the
    // gate for seconds.
    EXPECT_EQ(outwards, 1);
    EXPECT_EQ(inwards, 1);

    // Kept shut by the gate station: the player cannot open it.
    gate->canOpenDoors = false;
    g.player->SetPosition({0, 0.5f, 21});
    g.Seconds(0.5f);
    EXPECT_FALSE(gate->IsOpen());
}
