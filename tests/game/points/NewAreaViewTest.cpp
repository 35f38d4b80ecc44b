// The area paid in one go: each landed payment is credited.
#include <gtest/gtest.h>

#include "StationsTestSupport.h"
#include "game/points/InteractiveView.h"
#include "game/points/NewAreaView.h"
#include "support/TempDataDir.h"

using namespace points_test;

TEST(NewAreaView, EachLandedPaymentIsCreditedUntilTheAreaIsBought) {
    testing_support::TempDataDir data;
    // The edit has to come before the scene is built, because the scene loads the level from this
    // directory in its constructor. The refs are paths that start at the level's Stations child,
    // so renaming the shed or one of its children means changing them too.
    data.EditJson("levels/Level1.json", [](nlohmann::json& level) {
        for (auto& child : level["children"])
            if (child["name"] == "Stations")
                child["children"].push_back(nlohmann::json::parse(R"({
                  "name": "Shed", "position": [12, 0, -14],
                  "components": [{"type": "NewAreaView", "_type": 2, "_interactive": {"ref": "Stations/Shed/Zone"},
                                  "_pointStorageView": {"ref": "Stations/Shed/Storage"},
                                  "_body": {"ref": "Stations/Shed/Body"}, "_preBuy": {"ref": "Stations/Shed/PreBuy"}}],
                  "children": [
                    {"name": "Zone", "components": [
                      {"type": "BoxCollider", "_size": [2, 1, 2], "_center": [0, 0.5, 0], "_isTrigger": true},
                      {"type": "InteractiveView", "_collider": {"ref": "Stations/Shed/Zone"}}]},
                    {"name": "Storage", "components": [{"type": "PointStorageView", "_paramType": 1, "_storageType": 1}]},
                    {"name": "Body"}, {"name": "PreBuy"}]})"));
    });
    StationsScene g(data.Dir());
    NewAreaView* shed = nullptr;
    // Searched by object name, since the type alone would not tell the shed from another area of
    // the level.
    for (BasePointView* p : g.Get<PointsFactory>().GetPoints())
        if (p->Owner()->Name() == "Shed") shed = dynamic_cast<NewAreaView*>(p);
    ASSERT_NE(shed, nullptr);
    ASSERT_FLOAT_EQ(shed->Prices.at(0).Target, 150);
    auto* zone = shed->Owner()->Find("Zone")->GetComponent<InteractiveView>();
    // The body stays hidden until the purchase, which is checked first so that the later change
    // means something.
    EXPECT_FALSE(shed->Owner()->Find("Body")->ActiveSelf());

    g.SetSoft(100);  // less than asked: all of it goes, and counts
    g.StepOn(*zone);
    g.Seconds(1.5f);
    EXPECT_FLOAT_EQ(g.Soft(), 0);
    // The credit is partial: 100 of the 150 asked, which leaves 50 owed and the area unbought.
    EXPECT_FLOAT_EQ(shed->Prices[0].Current, 100);
    EXPECT_FALSE(shed->IsBought());

    // Leaving and coming back makes a second visit, with two frames between for the exit to be
    // noticed.
    g.StepOff();
    g.Frames(2);
    // This sets the balance to 80 and does not add to what was there. With 50 owed, 80 - 50 leaves
    // 30.
    g.SetSoft(80);
    g.StepOn(*zone);
    g.Seconds(1.5f);
    EXPECT_FLOAT_EQ(g.Soft(), 30);  // only what was still owed
    EXPECT_TRUE(shed->IsBought());
    EXPECT_TRUE(shed->Owner()->Find("Body")->ActiveSelf());
    // Buying swaps the two looks, body on and placeholder off, and puts the pay zone away so that
    // nothing more can be paid in.
    EXPECT_FALSE(shed->Owner()->Find("PreBuy")->ActiveSelf());
    EXPECT_FALSE(zone->Owner()->ActiveSelf());
}
