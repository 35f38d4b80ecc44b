// The ammunition line: production up to its cap, takes by the player.
#include <gtest/gtest.h>

#include "StationsTestSupport.h"
#include "game/points/CollisionListener.h"
#include "game/points/ConveyorView.h"
#include "support/TempDataDir.h"

using namespace points_test;

TEST(ConveyorView, FillsToItsCapThenRefillsWhatThePlayerTakes) {
    testing_support::TempDataDir data;
    data.EditJson("Balance/GameBalanceConfigs.json", [](nlohmann::json& j) {
        for (auto& point : j["_defaultBalance"]["Points"])
            if (point["Type"] == 14)
                for (auto& p : point["Levels"][0]["Params"])
                    if (p["ParamType"] == 12) p["BaseValue"] = 2;  // one item every 2 s
    });
    StationsScene g(data.Dir());
    auto* line = g.Station<ConveyorView>(PointType::Conveyor);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->MaxItems(), 6);
    auto& items = g.Get<CollectableItemsFactory>();

    // Blocked until its buy spot sells it.
    g.Seconds(4);
    EXPECT_EQ(line->StockCount(), 0);

    line->Buy();
    g.Seconds(11.9f);
    EXPECT_EQ(line->StockCount(), 5);
    g.Seconds(0.2f);
    EXPECT_EQ(line->StockCount(), 6);
    g.Seconds(6);
    EXPECT_EQ(line->StockCount(), 6);  // capped
    EXPECT_EQ(items.GetItemCountFromStorageNotMove(line->Storage(), GameParamType::Ammo), 6);

    // A player with room for one gets one item, then nothing while full.
    g.player->capacity = 1;
    g.StepOn(*line->Owner()->Find("Zone")->GetComponent<CollisionListener>());
    g.Seconds(1.5f);
    EXPECT_TRUE(line->PlayerInside());
    EXPECT_EQ(items.GetItemCountFromStorage(g.player.get(), GameParamType::Ammo), 1);
    // The line made the taken one again meanwhile (within one 2 s period).
    g.Seconds(1);
    EXPECT_EQ(line->StockCount(), 6);
    EXPECT_EQ(items.GetItemCountFromStorage(g.player.get(), GameParamType::Ammo), 1);
    EXPECT_EQ(line->CurrentItems(), 7 - 1);

    const nlohmann::json dump = g.Get<PointsFactory>().Dump();
    bool listed = false;
    for (const auto& entry : dump)
        if (entry["type"] == "Conveyor") listed = entry["items"] == 6 && entry["max_items"] == 6;
    EXPECT_TRUE(listed);
}
